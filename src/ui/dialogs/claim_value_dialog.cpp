#include "ui/dialogs/claim_value_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field/field_money.h"
#include "money/grouped_text.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/reference_date.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/form_builder.h"
#include "ui/windows/window_keys.h"

using form::FieldRole;
using ranvelo::ClaimKind;

namespace {

constexpr int kWindowFontPixels = 12;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialog's values: what claims may add up to, 15 digits.
constexpr int kValueDigits = 15;

// The largest amount the windows' fields take: eleven nines.
ranvelo::Money MaxFieldYen() {
  std::int64_t yen = 0;
  for (int i = 0; i < form::kFieldDigits; ++i) yen = yen * 10 + 9;
  return ranvelo::Money::Yen(yen);
}

QString TextOf(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

ClaimValueDialog::ClaimValueDialog(AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context) {
  setObjectName(QStringLiteral("ClaimValueDialog"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  ShowReferenceDateInTitle(this, context.referenceDate(), QStringLiteral("訴額の算定"));

  claims = new QListWidget;
  claims->setObjectName(QStringLiteral("claims"));
  claims->setAccessibleName(QStringLiteral("請求"));
  claims->setMinimumHeight(90);
  claims->setMaximumHeight(150);
  addButton = new QPushButton(QStringLiteral("請求を追加(&A)"));
  addButton->setObjectName(QStringLiteral("addButton"));
  removeButton = new QPushButton(QStringLiteral("請求を削除(&D)"));
  removeButton->setObjectName(QStringLiteral("removeButton"));
  SkipOnReturn(removeButton);
  auto* listButtons = new QVBoxLayout;
  listButtons->addWidget(addButton);
  listButtons->addWidget(removeButton);
  listButtons->addStretch(1);
  auto* list = new QHBoxLayout;
  list->addWidget(claims, 1);
  list->addLayout(listButtons);

  kind = new QComboBox;
  kind->setObjectName(QStringLiteral("kind"));
  kind->setAccessibleName(QStringLiteral("請求の種類"));
  for (const ranvelo::ClaimKindInfo& info : ranvelo::ClaimKinds()) {
    kind->addItem(FromUtf8(info.name), FromUtf8(info.word));
  }
  thingLabel = new QLabel(QStringLiteral("目的物"));
  thing = new QComboBox;
  thing->setObjectName(QStringLiteral("thing"));
  thing->setAccessibleName(QStringLiteral("目的物"));
  const auto textField = [](const char* name, int width) {
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setMinimumWidth(width);
    field->setMaximumWidth(width);
    return field;
  };
  const auto inRow = [](QWidget* field, const QString& unit) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(unit));
    row->addStretch(1);
    return row;
  };
  secondLabel = new QLabel;
  second = textField("second", 160);
  second->setAlignment(Qt::AlignRight);
  firstLabel = new QLabel;
  first = textField("first", 160);
  first->setAlignment(Qt::AlignRight);
  monthsLabel = new QLabel(QStringLiteral("請求から提訴までの月数"));
  months = textField("months", 60);
  months->setAlignment(Qt::AlignRight);
  months->setAccessibleName(monthsLabel->text());
  areaLabel = new QLabel(QStringLiteral("建物の一部（床面積の割合）"));
  area = new QLineEdit;
  area->setObjectName(QStringLiteral("area"));
  area->setAccessibleName(areaLabel->text());
  area->setPlaceholderText(QStringLiteral("例 60/300（全部なら空欄）"));
  shareLabel = new QLabel(QStringLiteral("持分"));
  share = new QLineEdit;
  share->setObjectName(QStringLiteral("share"));
  share->setAccessibleName(shareLabel->text());
  share->setPlaceholderText(QStringLiteral("例 1/3（単独所有なら空欄）"));
  basisLabel = new QLabel(QStringLiteral("明渡しの根拠"));
  basis = new QComboBox;
  basis->setObjectName(QStringLiteral("basis"));
  basis->setAccessibleName(basisLabel->text());
  for (const auto b : {ranvelo::EvictionBasis::kOwnership, ranvelo::EvictionBasis::kLease,
                       ranvelo::EvictionBasis::kContractEnd, ranvelo::EvictionBasis::kPossession}) {
    basis->addItem(FromUtf8(ranvelo::BasisName(b)), static_cast<int>(b));  // as the page's links
  }
  sharesInterest = new QCheckBox(QStringLiteral(
      "前の請求と経済的利益が共通（保証人と主債務者、選択的請求など。大きい方だけを数える）"));
  sharesInterest->setObjectName(QStringLiteral("sharesInterest"));

  m_editor = new QFormLayout;
  m_editor->addRow(QStringLiteral("請求の種類"), kind);
  m_editor->addRow(thingLabel, thing);
  m_editor->addRow(secondLabel, inRow(second, QStringLiteral("円")));
  m_editor->addRow(firstLabel, inRow(first, QStringLiteral("円")));
  m_editor->addRow(monthsLabel, inRow(months, QStringLiteral("か月")));
  m_editor->addRow(areaLabel, area);
  m_editor->addRow(shareLabel, share);
  m_editor->addRow(basisLabel, basis);
  m_editor->addRow(sharesInterest);
  problem = new QLabel;
  problem->setObjectName(QStringLiteral("problem"));
  problem->setWordWrap(true);
  problem->setStyleSheet(QStringLiteral("color: #a00000"));

  const ranvelo::Calculator& calculator = ranvelo::CalculatorOf(ranvelo::CalculatorId::kClaimValue);
  auto* values = new QFormLayout;
  for (const std::string_view caption : calculator.output_captions) {
    TNValEdit* field = form::Field(this, "value", {0, 0, 140, 23}, FieldRole::kOutput);
    field->setMinimumWidth(140);
    // Claims may add up beyond what the windows' fields take: shown whole here.
    field->setMaxDigits(kValueDigits);
    field->setAccessibleName(FromUtf8(caption));
    values->addRow(FromUtf8(caption), inRow(field, QStringLiteral("円")));
    m_outputs.push_back(field);
  }
  m_outputs.front()->setObjectName(QStringLiteral("claimValue"));

  const CalculationDialogParts parts = MakeCalculationDialogParts(140);
  working = parts.working;
  recordButton = parts.record;
  copyButton = parts.copy;
  closeButton = parts.close;
  useButton = new QPushButton(QStringLiteral("この訴額で計算(&U)"));
  useButton->setObjectName(QStringLiteral("useButton"));
  parts.buttons->insertWidget(0, useButton);

  auto* editorAndValues = new QHBoxLayout;
  editorAndValues->addLayout(m_editor, 3);
  editorAndValues->addLayout(values, 2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(list);
  layout->addLayout(editorAndValues);
  layout->addWidget(problem);
  layout->addWidget(working, 1);
  layout->addLayout(parts.buttons);

  connect(claims, &QListWidget::currentRowChanged, this, &ClaimValueDialog::showRow);
  connect(addButton, &QPushButton::clicked, this, &ClaimValueDialog::addClaim);
  connect(removeButton, &QPushButton::clicked, this, &ClaimValueDialog::removeClaim);
  connect(kind, &QComboBox::currentIndexChanged, this, [this] {
    fitEditor();
    takeEditor();
  });
  for (QComboBox* box : {thing, basis}) {
    connect(box, &QComboBox::currentIndexChanged, this, &ClaimValueDialog::takeEditor);
  }
  for (QLineEdit* field : {second, first, months, area, share}) {
    connect(field, &QLineEdit::textChanged, this, &ClaimValueDialog::takeEditor);
    // Return moves on as in the program's number fields.
    connect(field, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
  }
  connect(sharesInterest, &QCheckBox::toggled, this, &ClaimValueDialog::takeEditor);
  connect(useButton, &QPushButton::clicked, this, [this] {
    if (const auto v = value()) m_context.calculateStamps(*v);
  });
  connect(recordButton, &QPushButton::clicked, this, &ClaimValueDialog::record);
  connect(copyButton, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(working->toPlainText()); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(&context.referenceDate(), &ReferenceDate::changed, this, &ClaimValueDialog::calculate);

  AddDialogKeys(this, true);
  AddStatementShortcut(this, context.statementLog());
  // Reading order: the list and its buttons, the claim's facts, then the buttons below.
  const QWidget* order[] = {claims,    addButton,    removeButton, kind,
                            thing,     second,       first,        months,
                            area,      share,        basis,        sharesInterest,
                            useButton, recordButton, copyButton,   closeButton};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
  }
  for (TNValEdit* output : m_outputs) output->setFocusPolicy(Qt::ClickFocus);
  addClaim();
  resize(760, 640);
}

void ClaimValueDialog::present() {
  show();
  raise();
  activateWindow();
  kind->setFocus();
}

int ClaimValueDialog::current() const {
  return claims->currentRow();
}

void ClaimValueDialog::addClaim() {
  if (m_rows.size() >= std::size_t(ranvelo::kMaxClaims)) return;
  Row row;
  row.texts[ranvelo::ClaimField::kKind] = std::string(ranvelo::ClaimKinds().front().word);
  m_rows.push_back(row);
  claims->addItem(QString());
  addButton->setEnabled(m_rows.size() < std::size_t(ranvelo::kMaxClaims));
  claims->setCurrentRow(static_cast<int>(m_rows.size()) - 1);
  calculate();
  kind->setFocus();
}

void ClaimValueDialog::removeClaim() {
  const int at = current();
  if (at < 0) return;
  if (m_rows.size() == 1) {
    m_rows.front() = Row{};
    showRow();
    calculate();
    return;
  }
  m_rows.erase(m_rows.begin() + at);
  delete claims->takeItem(at);
  addButton->setEnabled(true);
  // The first claim joins nothing before it.
  m_rows.front().joined = false;
  claims->setCurrentRow(std::min(at, static_cast<int>(m_rows.size()) - 1));
  calculate();
}

void ClaimValueDialog::showRow() {
  const int at = current();
  if (at < 0 || at >= static_cast<int>(m_rows.size())) return;
  const Row& row = m_rows[static_cast<std::size_t>(at)];
  using ranvelo::ClaimField;
  m_showing = true;
  kind->setCurrentIndex(kind->findData(TextOf(row.texts[ClaimField::kKind])));
  fitEditor();
  thing->setCurrentIndex(std::max(0, thing->findData(TextOf(row.texts[ClaimField::kThing]))));
  second->setText(TextOf(row.texts[ClaimField::kSecond]));
  first->setText(TextOf(row.texts[ClaimField::kFirst]));
  months->setText(TextOf(row.texts[ClaimField::kMonths]));
  area->setText(TextOf(row.texts[ClaimField::kArea]));
  share->setText(TextOf(row.texts[ClaimField::kShare]));
  basis->setCurrentIndex(
      std::max(0, basis->findData(TextOf(row.texts[ClaimField::kBasis]).toInt())));
  sharesInterest->setChecked(row.joined);
  sharesInterest->setEnabled(at > 0);
  m_showing = false;
}

void ClaimValueDialog::fitEditor() {
  const ranvelo::ClaimKindInfo* info = nullptr;
  for (const ranvelo::ClaimKindInfo& k : ranvelo::ClaimKinds()) {
    if (FromUtf8(k.word) == kind->currentData().toString()) info = &k;
  }
  if (info == nullptr) return;
  const bool wasShowing = m_showing;
  m_showing = true;
  const QVariant before = thing->currentData();
  thing->clear();
  for (const ranvelo::ThingKind t : ranvelo::ThingsOffered(info->thing)) {
    thing->addItem(FromUtf8(ranvelo::ThingName(t)), QString::number(static_cast<int>(t)));
  }
  thing->setCurrentIndex(std::max(0, thing->findData(before)));
  m_showing = wasShowing;
  const auto show = [this](QWidget* label, QWidget* field, bool on) {
    label->setVisible(on);
    field->setVisible(on);
    m_editor->setRowVisible(label, on);
  };
  show(thingLabel, thing, info->thing != ranvelo::ThingAsked::kNone);
  show(secondLabel, second, !info->second.empty());
  show(firstLabel, first, !info->first.empty());
  show(monthsLabel, months, info->months);
  show(areaLabel, area, info->part);
  show(shareLabel, share, info->share);
  show(basisLabel, basis, info->basis);
  secondLabel->setText(FromUtf8(info->second));
  second->setAccessibleName(secondLabel->text());
  firstLabel->setText(FromUtf8(info->first));
  first->setAccessibleName(firstLabel->text());
  shareLabel->setText(info->kind == ClaimKind::kPartition ? QStringLiteral("原告の持分（必須）")
                                                          : QStringLiteral("持分"));
}

void ClaimValueDialog::takeEditor() {
  if (m_showing) return;
  const int at = current();
  if (at < 0 || at >= static_cast<int>(m_rows.size())) return;
  Row& row = m_rows[static_cast<std::size_t>(at)];
  using ranvelo::ClaimField;
  row.texts[ClaimField::kKind] = kind->currentData().toString().toStdString();
  row.texts[ClaimField::kThing] = thing->currentData().toString().toStdString();
  row.texts[ClaimField::kSecond] = second->text().toStdString();
  row.texts[ClaimField::kFirst] = first->text().toStdString();
  row.texts[ClaimField::kMonths] = months->text().toStdString();
  row.texts[ClaimField::kArea] = area->text().toStdString();
  row.texts[ClaimField::kShare] = share->text().toStdString();
  row.texts[ClaimField::kBasis] = basis->currentData().toString().toStdString();
  row.joined = at > 0 && sharesInterest->isChecked();
  calculate();
}

std::optional<ranvelo::ClaimCase> ClaimValueDialog::claimCase(QString& why) const {
  ranvelo::ClaimCase out;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    ranvelo::ReadClaim read = ranvelo::ReadClaimForm(m_rows[i].texts);
    if (read.refusal) {
      why = QStringLiteral("請求%1：").arg(i + 1) + FromUtf8(read.refusal->message);
      return std::nullopt;
    }
    ranvelo::Claim claim = std::move(*read.claim);
    claim.text = ranvelo::ClaimDescription(claim);
    if (m_rows[i].joined && !out.empty()) {
      out.back().push_back(std::move(claim));
    } else {
      out.push_back({std::move(claim)});
    }
  }
  return out;
}

ranvelo::CalculationRequest ClaimValueDialog::request(const ranvelo::ClaimCase& suit) const {
  return {ranvelo::CalculatorId::kClaimValue, ranvelo::ClaimInput{suit},
          m_context.referenceDate().current(), true};
}

void ClaimValueDialog::calculate() {
  QString why;
  m_case = claimCase(why);
  problem->setText(why);
  problem->setVisible(!why.isEmpty());
  if (!m_case) {
    for (TNValEdit* output : m_outputs) output->showNothing();
    working->clear();
    for (int i = 0; i < claims->count(); ++i) {
      claims->item(i)->setText(QStringLiteral("%1. ").arg(i + 1) +
                               (m_rows[static_cast<std::size_t>(i)].joined && i > 0
                                    ? QStringLiteral("（前と共通）")
                                    : QString()));
    }
    for (QPushButton* b : {useButton, recordButton}) b->setEnabled(false);
    return;
  }
  const ranvelo::Calculation calculation(request(*m_case));
  const ranvelo::CalculatorWorkings& w = calculation.workings();
  QString text;
  for (std::size_t i = 0; i < calculation.count() && i < m_outputs.size(); ++i) {
    const ranvelo::CalculatedValue v = calculation.value(i);
    if (v.confirmed) {
      m_outputs[i]->setValue(ranvelo::MoneyToValue(v.exact));
    } else {
      m_outputs[i]->showNothing();
    }
    const QString each = FromUtf8(w.Text(i));
    m_outputs[i]->setWorking(each);
    text += QStringLiteral("【%1】\n").arg(FromUtf8(v.caption)) + each + QStringLiteral("\n");
  }
  text += QStringLiteral("基準日：") + FromUtf8(ranvelo::JapaneseDate(calculation.request().as_of));
  working->setPlainText(text);
  // Each claim in the list: what it is and what it counts for.
  const ranvelo::CaseValue valued = ranvelo::ValueOfCase(*m_case, calculation.request().as_of);
  std::size_t at = 0;
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    QString line = QStringLiteral("%1. ").arg(i + 1);
    if (m_rows[i].joined && i > 0) line += QStringLiteral("（前と共通）");
    if (at < valued.claims.size()) {
      const ranvelo::ValuedClaim& c = valued.claims[at++];
      line += FromUtf8(c.text) + QStringLiteral(" → ") + FromUtf8(ranvelo::YenText(c.value));
      if (!c.counted) line += QStringLiteral("（数えない）");
    }
    claims->item(static_cast<int>(i))->setText(line);
  }
  const bool valuedOk = calculation.value(0).confirmed;
  // The stamp field takes what the windows' fields take; a larger value is said, not cut.
  const bool fits = valuedOk && MaxFieldYen() >= calculation.value(0).exact;
  if (valuedOk && !fits) {
    problem->setText(QStringLiteral("訴額が%1桁を超えるため、印紙額の欄には入れられません"
                                    "（計算書には加えられます）。")
                         .arg(form::kFieldDigits));
    problem->show();
  }
  useButton->setEnabled(fits);
  recordButton->setEnabled(valuedOk);
}

std::optional<ranvelo::Money> ClaimValueDialog::value() const {
  if (!m_case) return std::nullopt;
  const ranvelo::Calculation calculation(request(*m_case));
  if (!calculation.value(0).confirmed || calculation.value(0).exact > MaxFieldYen())
    return std::nullopt;
  return calculation.value(0).exact;
}

void ClaimValueDialog::record() {
  if (!m_case) return;
  ranvelo::StatementEntry entry{std::string(), ranvelo::Calculation(request(*m_case))};
  for (std::size_t i = 0; i < m_outputs.size(); ++i) {
    entry.shown[i] = m_outputs[i]->text().trimmed().toStdString();
  }
  m_context.statementLog().record(std::move(entry));
}
