#include "ui/dialogs/court_sums_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "field/field_money.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/reference_date.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/form_builder.h"
#include "ui/windows/window_keys.h"

using form::FieldRole;

namespace {

constexpr int kWindowFontPixels = 12;

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CourtSumsDialog::CourtSumsDialog(AppContext& context, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context) {
  setObjectName(QStringLiteral("CourtSumsDialog"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  ShowReferenceDateInTitle(this, context.referenceDate(),
                           QStringLiteral("裁判所の手数料（差額・還付など）"));

  kind = new QComboBox;
  kind->setObjectName(QStringLiteral("kind"));
  kind->setAccessibleName(QStringLiteral("計算"));
  for (const ranvelo::Calculator& c : ranvelo::Calculators()) {
    const ranvelo::CalculatorId id = ranvelo::IdOf(c);
    if (c.court_sum) kind->addItem(FromUtf8(ranvelo::TitleOf(c)), static_cast<int>(id));
  }
  earlierLabel = new QLabel(QStringLiteral("前の価額"));
  earlier = form::Field(this, "earlier", {0, 0, 160, 23}, FieldRole::kInput);
  earlier->setMinimumWidth(160);
  earlier->setAccessibleName(QStringLiteral("前の価額"));
  amountLabel = new QLabel;
  amount = form::Field(this, "amount", {0, 0, 160, 23}, FieldRole::kInput);
  amount->setMinimumWidth(160);
  const auto inRow = [](TNValEdit* field) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(QStringLiteral("円")));
    row->addStretch(1);
    return row;
  };
  // A suit after another procedure: the fee actually paid for it, where it differs from the
  // table's (waived, reduced). A box says whether it is given, since 0 is a fee paid too.
  paidGiven = new QCheckBox(QStringLiteral("前の手続で実際に納めた手数料（表の額と異なるとき）"));
  paidGiven->setObjectName(QStringLiteral("paidGiven"));
  paid = form::Field(this, "paid", {0, 0, 160, 23}, FieldRole::kInput);
  paid->setMinimumWidth(160);
  paid->setAccessibleName(QStringLiteral("前の手続で実際に納めた手数料"));
  paid->setEnabled(false);
  auto* inputs = new QFormLayout;
  inputs->addRow(QStringLiteral("計算"), kind);
  inputs->addRow(earlierLabel, inRow(earlier));
  inputs->addRow(amountLabel, inRow(amount));
  inputs->addRow(paidGiven);
  paidLabel = new QLabel(QStringLiteral("納めた手数料"));
  inputs->addRow(paidLabel, inRow(paid));

  m_values = new QFormLayout;
  const CalculationDialogParts parts = MakeCalculationDialogParts(160);
  working = parts.working;
  recordButton = parts.record;
  copyButton = parts.copy;
  closeButton = parts.close;
  QHBoxLayout* buttons = parts.buttons;

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(inputs);
  layout->addLayout(m_values);
  layout->addWidget(working, 1);
  layout->addLayout(buttons);

  connect(kind, &QComboBox::currentIndexChanged, this, [this] {
    rebuildOutputs();
    calculate();
  });
  connect(paidGiven, &QCheckBox::toggled, this, [this](bool on) {
    paid->setEnabled(on);
    calculate();
  });
  for (TNValEdit* field : {earlier, amount, paid}) {
    connect(field, &QLineEdit::textChanged, this, &CourtSumsDialog::calculate);
  }
  connect(recordButton, &QPushButton::clicked, this, &CourtSumsDialog::record);
  connect(copyButton, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(working->toPlainText()); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  connect(&context.referenceDate(), &ReferenceDate::changed, this, &CourtSumsDialog::calculate);

  AddDialogKeys(this, true);
  AddStatementShortcut(this, context.statementLog());
  setTabOrder(kind, earlier);
  setTabOrder(earlier, amount);
  setTabOrder(amount, paidGiven);
  setTabOrder(paidGiven, paid);
  rebuildOutputs();
  calculate();
  resize(620, 560);
}

void CourtSumsDialog::present(ranvelo::Money start) {
  // A change starts from the amount the stamps were computed on: the claim as it stands.
  const bool change = earlier->isVisibleTo(this);
  // The amounts are the user's once typed; until then the one last offered, which a newer
  // offer replaces.
  TNValEdit* target = change ? earlier : amount;
  TNValEdit* other = change ? amount : earlier;
  const bool untouched = other->Value() == 0 &&
                         ranvelo::MoneyFromValue(target->Value()) == m_offered &&
                         (m_offered == ranvelo::Money() || m_offeredTo == target);
  if (start > ranvelo::Money() && untouched) {
    target->setValue(ranvelo::MoneyToValue(start));
    m_offered = ranvelo::MoneyFromValue(target->Value());
    m_offeredTo = target;
  }
  show();
  raise();
  activateWindow();
  (change && earlier->Value() == 0 ? earlier : amount)->setFocus();
}

void CourtSumsDialog::choose(ranvelo::CalculatorId id) {
  kind->setCurrentIndex(kind->findData(static_cast<int>(id)));
}

ranvelo::CalculatorId CourtSumsDialog::chosen() const {
  return static_cast<ranvelo::CalculatorId>(kind->currentData().toInt());
}

ranvelo::CalculationRequest CourtSumsDialog::request() const {
  const ranvelo::Money typed = ranvelo::MoneyFromValue(amount->Value());
  const ranvelo::Calculator& c = ranvelo::CalculatorOf(chosen());
  if (c.input == ranvelo::InputKind::kChange) {
    return {c.id, ranvelo::ChangeInput{ranvelo::MoneyFromValue(earlier->Value()), typed},
            m_context.referenceDate().current()};
  }
  if (c.input == ranvelo::InputKind::kAfterProcedure) {
    const std::optional<ranvelo::Money> fee =
        paidGiven->isChecked() ? std::optional(ranvelo::MoneyFromValue(paid->Value()))
                               : std::nullopt;
    return {c.id, ranvelo::AfterProcedureInput{typed, fee}, m_context.referenceDate().current()};
  }
  return {c.id, typed, m_context.referenceDate().current()};
}

void CourtSumsDialog::rebuildOutputs() {
  while (m_values->rowCount() > 0) m_values->removeRow(0);
  m_outputs.clear();
  const ranvelo::Calculator& c = ranvelo::CalculatorOf(chosen());
  const bool change = c.input == ranvelo::InputKind::kChange;
  earlierLabel->setVisible(change);
  earlier->setVisible(change);
  const bool after = c.input == ranvelo::InputKind::kAfterProcedure;
  for (QWidget* w : std::initializer_list<QWidget*>{paidGiven, paidLabel, paid})
    w->setVisible(after);
  amountLabel->setText(change ? QStringLiteral("後の価額") : FromUtf8(c.input_caption));
  amount->setAccessibleName(amountLabel->text());
  for (const std::string_view caption : c.output_captions) {
    TNValEdit* field = form::Field(this, "value", {0, 0, 140, 23}, FieldRole::kOutput);
    field->setFixDecimal(-1);  // a refund may end in a fraction of a yen
    field->setMinimumWidth(140);
    field->setAccessibleName(FromUtf8(caption));
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    row->addWidget(new QLabel(QStringLiteral("円")));
    row->addStretch(1);
    m_values->addRow(FromUtf8(caption), row);
    m_outputs.push_back(field);
  }
}

void CourtSumsDialog::calculate() {
  const ranvelo::Calculation calculation(request());
  const ranvelo::CalculatorWorkings& w = calculation.workings();
  QString text;
  for (std::size_t i = 0; i < calculation.count() && i < m_outputs.size(); ++i) {
    const ranvelo::CalculatedValue v = calculation.value(i);
    m_outputs[i]->setValue(ranvelo::MoneyToValue(v.exact));
    const QString each = FromUtf8(w.Text(i));
    m_outputs[i]->setWorking(each);
    if (m_outputs.size() > 1) text += QStringLiteral("【%1】\n").arg(FromUtf8(v.caption));
    text += each + QStringLiteral("\n");
  }
  text += QStringLiteral("基準日：") + FromUtf8(ranvelo::JapaneseDate(calculation.request().as_of));
  working->setPlainText(text);
  recordButton->setEnabled(amount->Value() != 0 || earlier->Value() != 0);
}

void CourtSumsDialog::record() {
  ranvelo::StatementEntry entry{std::string(), ranvelo::Calculation(request())};
  for (std::size_t i = 0; i < m_outputs.size(); ++i) {
    entry.shown[i] = m_outputs[i]->text().trimmed().toStdString();
  }
  m_context.statementLog().record(std::move(entry));
}
