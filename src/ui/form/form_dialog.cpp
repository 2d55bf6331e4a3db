/*
 * Draws a calculator's input form from its description and recomputes the results as the editors
 * change. build() replaces the widgets of the form before it; m_fields and m_groups then pair
 * pointers to the new widgets with pointers into the description, which therefore has to outlive
 * them. Editors signal calculate(), which collects the texts through filled(), has the
 * calculator's form read them, shows the refusals and either clears the results or stores
 * m_request and fills values, table and working. record() works from that stored request, so it
 * does nothing while the input gives no value. Adding or removing a row runs relayRows(),
 * chainTabs() and calculate(), in that order.
 */
#include "ui/form/form_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "money/grouped_text.h"
#include "ui/app/app_context.h"
#include "ui/app/fonts.h"
#include "ui/app/reference_date.h"
#include "ui/dialogs/calculation_dialog.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/window_keys.h"

namespace {

constexpr int kWindowFontPixels = 12;

// The length is passed along because a string_view need not end in a zero byte.
QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What follows a field: its unit, yen for an amount.
QString UnitOf(const ranvelo::FormField& f) {
  // A unit given in the description wins over the yen of an amount. Other kinds without a unit
  // give an empty string, which the callers test so that they draw no unit at all.
  if (!f.unit.empty()) return FromUtf8(f.unit);
  return f.kind == ranvelo::FieldKind::kAmount ? QStringLiteral("円") : QString();
}

// Made hidden and without a parent: the layout it is put into adopts it, and Say() shows it once
// it has a text.
QLabel* RefusalLabel() {
  auto* label = new QLabel;
  label->setWordWrap(true);
  label->setStyleSheet(QStringLiteral("color: #a00000"));
  label->hide();
  return label;
}

// Return in a field moves on, as in the program's other fields, and goes no further: an editable
// list would pass it on to the window, which presses the button the focus has just reached.
class ReturnMovesOn : public QObject {
public:
  using QObject::QObject;

protected:
  // Returning true swallows the key, so neither the editor nor the window sees it. The keypad flag
  // is masked out, so Enter on the keypad counts as a plain Return, while Return with Shift, Ctrl
  // or Alt goes on to the editor.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
      return false;
    }
    // The cast holds because this filter is installed on widgets alone: the list of calculators
    // and the editors from makeEditor().
    MoveOnFromReturn(static_cast<QWidget*>(watched));
    return true;
  }
};

// A label changed only where its text changes: a label set again lays out its whole grid again,
// which in a list of a thousand rows is most of what a key costs.
void Say(QLabel* label, const QString& text) {
  if (label->text() != text) label->setText(text);
  // isHidden() is compared, not isVisible(): it tells the label's own state even while the window
  // is not shown yet, when isVisible() would be false for a label with text too.
  if (label->isHidden() != text.isEmpty()) label->setVisible(!text.isEmpty());
}

}  // namespace

// A family of one, so no list of calculators is drawn. The window's object name is the form's name
// with "Dialog" after it.
FormDialog::FormDialog(AppContext& context, const ranvelo::Calculator& calculator, QWidget* owner)
    : FormDialog(context, {&calculator}, FromUtf8(calculator.form->description().title),
                 FromUtf8(calculator.form->description().name) + QStringLiteral("Dialog"), owner) {}

// The family must not be empty, since its front is drawn first, and its calculators must outlive
// the dialog, which keeps just the pointers. The scroll area, results layout, table, working and
// buttons are made before build() runs, because build() ends in chainTabs() and calculate(), which
// use them all.
FormDialog::FormDialog(AppContext& context, std::vector<const ranvelo::Calculator*> family,
                       const QString& title, const QString& name, QWidget* owner)
    : QWidget(owner, Qt::Window), m_context(context), m_family(std::move(family)) {
  setObjectName(name);
  // Qt leaves this window out when it decides whether the last window has closed, so an open
  // dialog does not keep the program running.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(ProportionalJapaneseFont(kWindowFontPixels));
  ShowReferenceDateInTitle(this, context.referenceDate(), title);

  // Calculators offered together: the one chosen draws its form below.
  if (m_family.size() > 1) {
    kind = new QComboBox;
    kind->setObjectName(QStringLiteral("kind"));
    kind->setAccessibleName(QStringLiteral("計算"));
    // Entries go in by the family's order, so an entry's index is also its index in m_family; the
    // handler connected below relies on that. The id kept as the entry's data is what choose()
    // searches for.
    for (const ranvelo::Calculator* c : m_family) {
      kind->addItem(FromUtf8(ranvelo::TitleOf(*c)), static_cast<int>(c->id));
    }
    // The list is the filter's parent, so the filter is deleted with it.
    kind->installEventFilter(new ReturnMovesOn(kind));
  }
  m_scroll = new QScrollArea;
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setMinimumHeight(m_family.size() > 1 ? 120 : 300);
  m_results = new QFormLayout;

  table = new QTableWidget;
  table->setObjectName(QStringLiteral("resultTable"));
  table->setAccessibleName(QStringLiteral("計算の明細"));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  // Tab leaves the table for the buttons below, as it does every other control.
  table->setTabKeyNavigation(false);
  table->setMinimumHeight(120);

  const CalculationDialogParts parts = MakeCalculationDialogParts(70);
  working = parts.working;
  recordButton = parts.record;
  copyButton = parts.copy;
  closeButton = parts.close;

  auto* top = new QHBoxLayout;
  auto* inputColumn = new QVBoxLayout;
  if (kind != nullptr) {
    auto* chooser = new QFormLayout;
    chooser->addRow(QStringLiteral("計算"), kind);
    inputColumn->addLayout(chooser);
  }
  inputColumn->addWidget(m_scroll, 1);
  top->addLayout(inputColumn, 1);
  // The values beside the inputs, where the eye is while typing; the table below them.
  auto* resultColumn = new QVBoxLayout;
  resultColumn->addLayout(m_results);
  resultColumn->addStretch(1);
  top->addLayout(resultColumn, 0);
  auto* layout = new QVBoxLayout(this);
  // Height is shared 5 : 3 : 2 between the inputs with their values, the table and the working, as
  // far as the minimum heights allow. While the table is hidden, the other two share it 5 : 2.
  layout->addLayout(top, 5);
  layout->addWidget(table, 3);
  layout->addWidget(working, 2);
  layout->addLayout(parts.buttons);

  connect(recordButton, &QPushButton::clicked, this, &FormDialog::record);
  connect(copyButton, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(working->toPlainText()); });
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // The reference date is part of the request, so a new date needs a new calculation though no
  // field has changed.
  connect(&context.referenceDate(), &ReferenceDate::changed, this, &FormDialog::calculate);
  AddDialogKeys(this, true);
  AddStatementShortcut(this, context.statementLog());

  // The list already stands on its first entry, which is this front calculator. Connecting it
  // after this call keeps the form from being built twice at opening.
  build(*m_family.front());
  if (kind != nullptr) {
    connect(kind, &QComboBox::currentIndexChanged, this,
            [this](int index) { build(*m_family.at(static_cast<std::size_t>(index))); });
  }
  resize(m_family.size() > 1 ? 720 : 980, m_family.size() > 1 ? 620 : 720);
}

// Moving the list's index draws the form through the handler connected in the constructor.
// Choosing the calculator already shown changes no index, so what was typed stays. A dialog
// without a list ignores the call; otherwise the id has to belong to the family.
void FormDialog::choose(ranvelo::CalculatorId id) {
  if (kind != nullptr) kind->setCurrentIndex(kind->findData(static_cast<int>(id)));
}

// Called by the constructor and again whenever the list changes. What belongs to the form before
// is forgotten first: the views, whose widgets are deleted further down, the request, so that
// nothing of the earlier calculator can be recorded, and the amount present() last offered.
void FormDialog::build(const ranvelo::Calculator& calculator) {
  m_calculator = &calculator;
  m_form = &calculator.form->description();
  m_fields.clear();
  m_groups.clear();
  m_request.reset();
  m_offered.clear();
  const ranvelo::FormDescription& form = *m_form;

  auto* fields = new QFormLayout;
  for (const ranvelo::FormField& f : form.fields) {
    QWidget* edit = makeEditor(f, FromUtf8(f.caption), true, false);
    QLabel* said = RefusalLabel();
    said->setObjectName(FromUtf8(f.name) + QStringLiteral("Refusal"));
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    auto* line = new QHBoxLayout;
    line->addWidget(edit);
    if (const QString unit = UnitOf(f); !unit.isEmpty()) line->addWidget(new QLabel(unit));
    line->addStretch(1);
    column->addLayout(line);
    column->addWidget(said);
    if (f.kind == ranvelo::FieldKind::kFlag) {
      fields->addRow(column);  // the box carries its caption
    } else {
      auto* label = new QLabel(FromUtf8(f.caption));
      label->setBuddy(edit);
      fields->addRow(label, column);
    }
    // The view keeps the address of the field inside the description, not a copy.
    m_fields.push_back({&f, edit, said});
  }

  auto* body = new QVBoxLayout;
  if (!form.note.empty()) {
    auto* note = new QLabel(FromUtf8(form.note));
    note->setObjectName(QStringLiteral("note"));
    note->setWordWrap(true);
    body->addWidget(note);
  }
  body->addLayout(fields);
  for (const ranvelo::FormRows& rows : form.rows) {
    auto* box = new QGroupBox(FromUtf8(rows.caption));
    box->setObjectName(FromUtf8(rows.name));
    auto* boxLayout = new QVBoxLayout(box);
    auto* grid = new QGridLayout;
    // Column 0 holds the row's number, then come the fields, then the remove button, whose column
    // takes the spare width. With three fields these are columns 0, 1 to 3, and 4.
    grid->setColumnStretch(static_cast<int>(rows.fields.size()) + 1, 1);
    for (std::size_t i = 0; i < rows.fields.size(); ++i) {
      const ranvelo::FormField& f = rows.fields[i];
      QString head = FromUtf8(f.caption);
      if (const QString unit = UnitOf(f); !unit.isEmpty())
        head += QStringLiteral("（%1）").arg(unit);
      // The head tells what an empty cell means for the whole column. For a field taken from the
      // row before, it says that this holds from the second row on.
      if (!f.when_empty.empty()) {
        head += (f.from_row_before ? QStringLiteral("　2行目から空欄は%1")
                                   : QStringLiteral("　空欄は%1"))
                    .arg(FromUtf8(f.when_empty));
      }
      grid->addWidget(new QLabel(head), 0, static_cast<int>(i) + 1);
    }
    boxLayout->addLayout(grid);
    auto* add = new QPushButton(FromUtf8(rows.add_caption));
    add->setObjectName(FromUtf8(rows.name) + QStringLiteral("Add"));
    QLabel* said = RefusalLabel();
    auto* addRowLine = new QHBoxLayout;
    addRowLine->addWidget(add);
    addRowLine->addWidget(said, 1);
    boxLayout->addLayout(addRowLine);
    body->addWidget(box);
    m_groups.push_back({&rows, grid, add, said, {}});
    // The handler keeps the group's name and looks the group up when clicked. A pointer to the
    // GroupView would not do, because m_groups can move its elements as later groups are pushed.
    const std::string name(rows.name);
    connect(add, &QPushButton::clicked, this, [this, name] {
      addRow(name);
      GroupView* g = group(name);
      // The row just added is the last one. The check keeps back() from being called on a group
      // that shows no row.
      if (!g->rows_shown.empty()) g->rows_shown.back().editors.front()->setFocus();
    });
  }
  body->addStretch(1);
  auto* inputs = new QWidget;
  // Setting the layout makes the widgets in it children of this one, so deleting it at the next
  // build removes the whole form. At the first build there is no widget to take, and deleting a
  // null pointer does nothing.
  inputs->setLayout(body);
  // The form drawn before goes with its editors.
  delete m_scroll->takeWidget();
  m_scroll->setWidget(inputs);

  while (m_results->rowCount() > 0) m_results->removeRow(0);
  // Removing the rows above has deleted the old line edits, so these pointers must go before new
  // ones are added.
  values.clear();
  for (std::size_t i = 0; i < calculator.output_captions.size(); ++i) {
    auto* value = new QLineEdit;
    value->setObjectName(QStringLiteral("value%1").arg(i + 1));
    value->setReadOnly(true);
    // Tab passes over the result, but a click still reaches it, so its text can be selected and
    // copied.
    value->setFocusPolicy(Qt::ClickFocus);
    value->setAlignment(Qt::AlignRight);
    value->setMinimumWidth(140);
    value->setAccessibleName(FromUtf8(calculator.output_captions[i]));
    auto* line = new QHBoxLayout;
    line->addWidget(value);
    line->addWidget(new QLabel(QStringLiteral("円")));
    m_results->addRow(FromUtf8(calculator.output_captions[i]), line);
    values.push_back(value);
  }
  table->setVisible(calculator.form->table != nullptr);

  // addRow() itself runs chainTabs() and calculate(), so the fields, groups and values must be
  // complete by now. The two calls after the loop serve a form whose groups start without rows, or
  // which has none.
  for (GroupView& g : m_groups) {
    for (int i = 0; i < g.rows->least; ++i) addRow(g.rows->name);
  }

  chainTabs();
  calculate();
}

// The field's kind decides the widget, and other methods count on the choice: TextOf() reads the
// texts back by the same cases, and present() casts the editor of an amount to QLineEdit, which
// holds because an amount falls into the last branch. Starting entries and texts are set before
// the signals are connected, so making an editor starts no calculation.
QWidget* FormDialog::makeEditor(const ranvelo::FormField& f, const QString& accessible,
                                bool emptyMeans, bool inRow) {
  QWidget* editor = nullptr;
  QLineEdit* line = nullptr;
  if (f.kind == ranvelo::FieldKind::kFlag) {
    // In a row the column's head carries the caption.
    auto* box = new QCheckBox(inRow ? QString() : FromUtf8(f.caption));
    connect(box, &QCheckBox::toggled, this, &FormDialog::calculate);
    editor = box;
  } else if (f.kind == ranvelo::FieldKind::kChoice) {
    auto* box = new QComboBox;
    for (std::size_t i = 0; i < f.choices.size(); ++i) {
      // Just the neighbour before is compared, so the choices of one group have to stand together
      // in the description.
      const ranvelo::FieldChoice& c = f.choices[i];
      // A long list's groups apart: Up and Down pass over the line between them.
      if (i > 0 && c.group != f.choices[i - 1].group) box->insertSeparator(box->count());
      // A separator takes up an index of its own. With two choices in one group and a third in
      // another, the third stands at index 3, not 2. An index into the box is therefore no index
      // into f.choices, and TextOf() reads the word kept here as the entry's data instead.
      box->addItem(FromUtf8(c.caption), FromUtf8(c.word));
    }
    // A long name is cut short in the field, and shown whole in its list.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(16);
    // Measured after the entries are in, so that the widest one sets the width of the opened list.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0));
    connect(box, &QComboBox::currentIndexChanged, this, &FormDialog::calculate);
    editor = box;
  } else if (f.kind == ranvelo::FieldKind::kRate && !f.choices.empty()) {
    // A rate typed, or one of the choices picked from the list.
    auto* box = new QComboBox;
    box->setEditable(true);
    // Return in an editable list would otherwise add the typed text as a new entry.
    box->setInsertPolicy(QComboBox::NoInsert);
    for (const ranvelo::FieldChoice& c : f.choices) box->addItem(FromUtf8(c.caption));
    // The first entry added becomes the current one; taking it back leaves the field empty until
    // something is typed or picked.
    box->setCurrentIndex(-1);
    // Picking an entry also changes the text of this line, so the one textChanged connection below
    // covers typing and picking alike.
    line = box->lineEdit();
    editor = box;
  } else {
    line = new QLineEdit;
    editor = line;
  }
  if (line != nullptr) {
    // An empty field shows what it means where it means something, else a sample.
    line->setPlaceholderText(FromUtf8(emptyMeans && !f.when_empty.empty() ? f.when_empty : f.hint));
    line->setText(FromUtf8(f.initial));
    if (f.kind == ranvelo::FieldKind::kAmount || f.kind == ranvelo::FieldKind::kCount) {
      line->setAlignment(Qt::AlignRight);
    }
    connect(line, &QLineEdit::textChanged, this, &FormDialog::calculate);
  }
  editor->installEventFilter(new ReturnMovesOn(editor));
  // The editors of one column have the same object name in all rows; the row number given to
  // editor() tells them apart.
  editor->setObjectName(FromUtf8(f.name));
  editor->setAccessibleName(accessible);
  editor->setToolTip(FromUtf8(f.hint));
  if (f.kind != ranvelo::FieldKind::kFlag) {
    editor->setMinimumWidth(f.kind == ranvelo::FieldKind::kChoice  ? 280
                            : f.kind == ranvelo::FieldKind::kCount ? 90
                                                                   : 130);
  }
  return editor;
}

// nullptr where no group has that name. The pointer holds until m_groups itself changes, which
// happens in build().
FormDialog::GroupView* FormDialog::group(std::string_view rows) {
  for (GroupView& g : m_groups) {
    if (g.rows->name == rows) return &g;
  }
  return nullptr;
}
const FormDialog::GroupView* FormDialog::group(std::string_view rows) const {
  for (const GroupView& g : m_groups) {
    if (g.rows->name == rows) return &g;
  }
  return nullptr;
}

// Makes the widgets of one more row at the end of the group, then lets relayRows() place them. A
// group not found, or one already at its most rows, is left as it is.
void FormDialog::addRow(std::string_view rows) {
  GroupView* g = group(rows);
  if (g == nullptr || static_cast<int>(g->rows_shown.size()) >= g->rows->most) return;
  RowView row;
  const int number = static_cast<int>(g->rows_shown.size());
  for (const ranvelo::FormField& f : g->rows->fields) {
    // `number` counts from 0. A field taken from the row before has nothing to take in row 0, so
    // there it shows its sample, and from row 1 on what empty means.
    row.editors.push_back(makeEditor(f, FromUtf8(ranvelo::RowFieldCaption(*g->rows, number, f)),
                                     number > 0 || !f.from_row_before, true));
  }
  row.remove = new QPushButton(FromUtf8(g->rows->remove_caption));
  row.remove->setObjectName(FromUtf8(g->rows->name) + QStringLiteral("Remove"));
  SkipOnReturn(row.remove);
  row.refusal = RefusalLabel();
  QPushButton* remove = row.remove;
  const std::string name(rows);
  // The row is found by its button, not by a number kept from its making, because removing an
  // earlier row moves the later ones down by one.
  connect(remove, &QPushButton::clicked, this, [this, name, remove] {
    GroupView* at = group(name);
    for (std::size_t i = 0; i < at->rows_shown.size(); ++i) {
      if (at->rows_shown[i].remove == remove) {
        removeRow(name, static_cast<int>(i));
        // The focus stays in the group: the row now in that place, or the add button.
        if (i < at->rows_shown.size()) {
          at->rows_shown[i].remove->setFocus();
        } else {
          at->add->setFocus();
        }
        return;
      }
    }
  });
  g->rows_shown.push_back(std::move(row));
  // The rows already there keep their places, so just the new last one is laid.
  relayRows(*g, g->rows_shown.size() - 1);
  chainTabs();
  calculate();
}

// `row` counts from 0; one outside the rows shown is ignored. The rows behind it move up, and the
// form is calculated again without it.
void FormDialog::removeRow(std::string_view rows, int row) {
  GroupView* g = group(rows);
  if (g == nullptr || row < 0 || row >= static_cast<int>(g->rows_shown.size())) return;
  RowView& gone = g->rows_shown[std::size_t(row)];
  // deleteLater(), not delete: the remove button may be the very one whose click is being handled.
  // Until the deletion happens the widgets remain in the grid, so they are also hidden at once.
  for (QWidget* w : gone.editors) w->deleteLater();
  gone.remove->deleteLater();
  gone.refusal->deleteLater();
  for (QWidget* w : gone.editors) w->hide();
  gone.remove->hide();
  gone.refusal->hide();
  // `gone` refers into this vector and is not to be used after the erase.
  g->rows_shown.erase(g->rows_shown.begin() + row);
  relayRows(*g, std::size_t(row));
  chainTabs();
  calculate();
}

void FormDialog::relayRows(GroupView& g, std::size_t from) {
  // Each row on two lines of the grid: its number, its fields and its button; its refusal.
  for (std::size_t r = from; r < g.rows_shown.size(); ++r) {
    RowView& row = g.rows_shown[r];
    const int line = 1 + static_cast<int>(r) * 2;
    // A number label belongs to its line and is used again by whichever row comes to stand there;
    // it does not move with the row.
    QLayoutItem* old = g.grid->itemAtPosition(line, 0);
    if (old != nullptr && old->widget() != nullptr) {
      static_cast<QLabel*>(old->widget())->setText(QString::number(r + 1));
    } else {
      g.grid->addWidget(new QLabel(QString::number(r + 1)), line, 0);
    }
    for (std::size_t i = 0; i < row.editors.size(); ++i) {
      // Adding a widget that is already in the grid moves it, so one call serves new rows and rows
      // moving up.
      g.grid->addWidget(row.editors[i], line, static_cast<int>(i) + 1);
      // The accessible name is made with the row's number, so it has to be set again when the row
      // moves.
      row.editors[i]->setAccessibleName(
          FromUtf8(ranvelo::RowFieldCaption(*g.rows, static_cast<int>(r), g.rows->fields[i])));
    }
    g.grid->addWidget(row.remove, line, static_cast<int>(row.editors.size()) + 1, Qt::AlignLeft);
    // Shown now, not on the layout's next turn: the focus may go to them at once.
    for (QWidget* w : row.editors) w->show();
    row.remove->show();
    row.remove->setAccessibleName(
        QStringLiteral("%1%2を除く").arg(FromUtf8(g.rows->caption)).arg(r + 1));
    // The refusal runs under all the fields and the button, from column 1 on.
    g.grid->addWidget(row.refusal, line + 1, 1, 1, static_cast<int>(row.editors.size()) + 1);
  }
  // The numbers of rows no longer there.
  for (int line = 1 + static_cast<int>(g.rows_shown.size()) * 2; line < g.grid->rowCount();
       line += 2) {
    // The grid's row count does not shrink when rows go, so this loop also meets lines emptied
    // earlier, which have no item.
    if (QLayoutItem* old = g.grid->itemAtPosition(line, 0); old && old->widget()) {
      QWidget* number = old->widget();
      // Taken out of the grid now, not just marked for deletion: a row added before the deletion
      // would otherwise find this label on its line and write its number into it.
      g.grid->removeWidget(number);
      number->deleteLater();
    }
  }
  g.add->setEnabled(static_cast<int>(g.rows_shown.size()) < g.rows->most);
}

// Has to run after any change of the rows, since new editors would otherwise stand at the end of
// the window's Tab order.
void FormDialog::chainTabs() {
  // In reading order: the fields, each group's rows and its add button, then the buttons below.
  std::vector<QWidget*> order;
  if (kind != nullptr) order.push_back(kind);
  for (const FieldView& f : m_fields) order.push_back(f.editor);
  for (const GroupView& g : m_groups) {
    for (const RowView& row : g.rows_shown) {
      order.insert(order.end(), row.editors.begin(), row.editors.end());
      order.push_back(row.remove);
    }
    order.push_back(g.add);
  }
  order.insert(order.end(), {table, recordButton, copyButton, closeButton});
  // Linked pair by pair from the front: for a, b, c first b after a, then c after b. A hidden
  // table or a disabled field may stay in the chain, as Qt passes over it.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The counterpart of makeEditor(): a flag gives "1" or nothing, a choice the word kept as its
// entry's data, and a rate with a list the text in its box, typed or picked. What remains is a
// QLineEdit, which the last cast relies on.
QString FormDialog::TextOf(const QWidget* editor, const ranvelo::FormField& field) {
  if (const auto* flag = qobject_cast<const QCheckBox*>(editor)) {
    return flag->isChecked() ? QStringLiteral("1") : QString();
  }
  if (const auto* box = qobject_cast<const QComboBox*>(editor)) {
    if (field.kind == ranvelo::FieldKind::kChoice) return box->currentData().toString();
    return box->currentText();
  }
  return static_cast<const QLineEdit*>(editor)->text();
}

// The texts of a row stand in the order of the group's fields, so calculate() can hand a row's
// texts on whole. Disabled editors are read like the others.
ranvelo::FilledForm FormDialog::filled() const {
  ranvelo::FilledForm form;
  for (const FieldView& f : m_fields) {
    form.Set(f.field->name, TextOf(f.editor, *f.field).toStdString());
  }
  for (const GroupView& g : m_groups) {
    auto& rows = form.RowsOf(g.rows->name);
    for (const RowView& row : g.rows_shown) {
      std::vector<std::string> texts;
      for (std::size_t i = 0; i < row.editors.size(); ++i) {
        texts.push_back(TextOf(row.editors[i], g.rows->fields[i]).toStdString());
      }
      rows.push_back(std::move(texts));
    }
  }
  return form;
}

// Runs on each change of an editor, of the rows or of the reference date. Enabling and disabling
// changes no text, so this method does not set itself off again.
void FormDialog::calculate() {
  const ranvelo::FilledForm typed = filled();
  const ranvelo::FormReading reading = m_calculator->form->read(typed);
  // A field asked only under a flag or a choice is open to typing while that holds.
  for (FieldView& f : m_fields) {
    f.editor->setEnabled(ranvelo::FieldAsked(*m_form, typed, *f.field));
  }
  for (GroupView& g : m_groups) {
    const auto& texts = typed.Rows(g.rows->name);
    for (std::size_t r = 0; r < g.rows_shown.size() && r < texts.size(); ++r) {
      for (std::size_t i = 0; i < g.rows->fields.size(); ++i) {
        g.rows_shown[r].editors[i]->setEnabled(
            ranvelo::RowFieldAsked(*m_form, typed, *g.rows, texts[r], g.rows->fields[i]));
      }
    }
  }
  // Cleared before the loop below, because that loop appends: two refusals of one field stand one
  // after the other in the same label.
  for (FieldView& f : m_fields) Say(f.refusal, {});
  for (GroupView& g : m_groups) {
    Say(g.refusal, {});
    for (RowView& row : g.rows_shown) Say(row.refusal, {});
  }
  for (const ranvelo::FieldRefusal& r : reading.refusals) {
    const QString said = FromUtf8(r.said);
    if (r.rows.empty()) {
      for (FieldView& f : m_fields) {
        if (f.field->name == r.field)
          Say(f.refusal, f.refusal->text().isEmpty() ? said : f.refusal->text() + said);
      }
      continue;
    }
    GroupView* g = group(r.rows);
    if (g == nullptr) continue;
    // A row number outside the rows shown, such as -1, means the group as a whole, whose label is
    // beside the add button.
    QLabel* label = r.row >= 0 && r.row < static_cast<int>(g->rows_shown.size())
                        ? g->rows_shown[std::size_t(r.row)].refusal
                        : g->refusal;
    Say(label, label->text() + said);
  }
  // No figure anywhere while there is no value.
  if (!reading.input) {
    // Without a request record() does nothing, even when it is called other than by its button.
    m_request.reset();
    for (QLineEdit* v : values) v->clear();
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    working->clear();
    recordButton->setEnabled(false);
    return;
  }
  // Kept after this call, so that record() calculates from the same input and date as the figures
  // shown.
  m_request.emplace(m_calculator->id, *reading.input, m_context.referenceDate().current(), true);
  const ranvelo::Calculation calculation(*m_request);
  for (std::size_t i = 0; i < values.size() && i < calculation.count(); ++i) {
    const ranvelo::CalculatedValue v = calculation.value(i);
    values[i]->setText(v.confirmed ? FromUtf8(ranvelo::Grouped(v.exact))
                                   : FromUtf8(ranvelo::kUnconfirmedCell));
  }
  if (m_calculator->form->table != nullptr) {
    const ranvelo::ResultTable result = m_calculator->form->table(*reading.input, m_request->as_of);
    // Changed in place: a key typed in a long list changes a cell or two.
    QStringList heads;
    for (std::string_view c : result.columns) heads << FromUtf8(c);
    if (table->columnCount() != heads.size()) table->setColumnCount(static_cast<int>(heads.size()));
    for (int c = 0; c < heads.size(); ++c) {
      const QTableWidgetItem* head = table->horizontalHeaderItem(c);
      if (head == nullptr || head->text() != heads[c]) {
        table->setHorizontalHeaderItem(c, new QTableWidgetItem(heads[c]));
      }
    }
    // Changing the count keeps the items of the rows that remain, which lets the loop below
    // compare against them.
    table->setRowCount(static_cast<int>(result.rows.size()));
    // A column is widened only where a text changed needs it.
    std::vector<int> wanted(static_cast<std::size_t>(heads.size()), 0);
    const QFontMetrics metrics(table->font());
    for (std::size_t r = 0; r < result.rows.size(); ++r) {
      for (std::size_t c = 0; c < result.rows[r].size() && c < wanted.size(); ++c) {
        const QString text = FromUtf8(result.rows[r][c]);
        QTableWidgetItem* item = table->item(static_cast<int>(r), static_cast<int>(c));
        if (item != nullptr && item->text() == text) continue;
        if (item == nullptr) {
          item = new QTableWidgetItem;
          // The first column keeps the default alignment; those after it are set to the right.
          if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
          table->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
        item->setText(text);
        // Twelve pixels are added to the text. A changed text 90 pixels wide asks for 102: a
        // column of 100 is resized, one of 102 or more is left alone, so shorter texts do not
        // narrow a column.
        wanted[c] = std::max(wanted[c], metrics.horizontalAdvance(text) + 12);
      }
    }
    for (std::size_t c = 0; c < wanted.size(); ++c) {
      if (wanted[c] > table->columnWidth(static_cast<int>(c))) {
        table->resizeColumnToContents(static_cast<int>(c));
      }
    }
  }
  // The last value's working holds the rest where there is a table of the parts; otherwise each
  // value has its own, each under its caption.
  QString text;
  if (m_calculator->form->table != nullptr || calculation.count() == 1) {
    text = FromUtf8(calculation.workings().Text(calculation.count() - 1));
  } else {
    for (std::size_t i = 0; i < calculation.count(); ++i) {
      text += QStringLiteral("【%1】\n%2\n")
                  .arg(FromUtf8(calculation.value(i).caption))
                  .arg(FromUtf8(calculation.workings().Text(i)));
    }
  }
  // Trimming drops the line break left after the last value's working.
  working->setPlainText(text.trimmed());
  recordButton->setEnabled(true);
}

// The entry gets its own calculation from the stored request, and then the texts of the value
// fields, so the statement carries what the window showed, unconfirmed cells included.
void FormDialog::record() {
  if (!m_request) return;
  ranvelo::StatementEntry entry{std::string(), ranvelo::Calculation(*m_request)};
  for (std::size_t i = 0; i < values.size() && i < entry.shown.size(); ++i) {
    entry.shown[i] = values[i]->text().toStdString();
  }
  m_context.statementLog().record(std::move(entry));
}

// The steps depend on each other: the target is chosen and filled before the focus is decided, and
// the window is shown before its widths are measured.
void FormDialog::present(std::optional<ranvelo::Money> amount) {
  // The amount goes into the first amount field, of the form or else of its first row, while
  // that field is empty or still holds the amount last offered: what the user typed stays.
  QLineEdit* target = nullptr;
  for (FieldView& f : m_fields) {
    if (f.field->kind == ranvelo::FieldKind::kAmount) {
      target = static_cast<QLineEdit*>(f.editor);
      break;
    }
  }
  for (GroupView& g : m_groups) {
    for (std::size_t i = 0; target == nullptr && i < g.rows->fields.size(); ++i) {
      if (g.rows->fields[i].kind == ranvelo::FieldKind::kAmount && !g.rows_shown.empty()) {
        target = static_cast<QLineEdit*>(g.rows_shown.front().editors[i]);
      }
    }
  }
  // A field closed by a flag or a choice takes neither the amount nor the focus.
  if (target != nullptr && !target->isEnabled()) target = nullptr;
  if (amount && target != nullptr &&
      (target->text().trimmed().isEmpty() || target->text() == m_offered)) {
    // Stored before setText(), in the very form the field will hold, so that the next call can
    // tell an untouched offer from one the user has edited. setText() then starts the calculation.
    m_offered = FromUtf8(ranvelo::Grouped(*amount));
    target->setText(m_offered);
  }
  show();
  // The rows whole, without scrolling sideways, as far as the screen allows.
  int rowsWidth = 0;
  for (const GroupView& g : m_groups) {
    rowsWidth = std::max(rowsWidth, g.add->parentWidget()->sizeHint().width());
  }
  // What the widest group and the margins on both sides need beyond the visible width. A group of
  // 700, margins of 9 and a viewport of 600 give 700 + 18 - 600 = 118.
  const int wanted = rowsWidth + 2 * m_scroll->widget()->layout()->contentsMargins().left() -
                     m_scroll->viewport()->width();
  const int room = screen()->availableGeometry().right() - x();
  // With 118 wanted, a window 980 wide would become 1098; standing at x = 900 on a screen whose
  // right edge is 1919 it gets 1019.
  if (wanted > 0) resize(std::min(width() + wanted, room), height());
  raise();
  activateWindow();
  // The focus where the user types next: the first amount still to be given, else where the
  // amount went, else the first field.
  QWidget* first = target;
  if (first == nullptr && !m_fields.empty()) first = m_fields.front().editor;
  for (const GroupView& g : m_groups) {
    if (first == nullptr && !g.rows_shown.empty()) first = g.rows_shown.front().editors.front();
  }
  // This comes last and overrides the target: an amount with no meaning for empty and still blank
  // is what the form is waiting for. A target just filled is no longer blank and is passed over.
  for (FieldView& f : m_fields) {
    if (f.field->kind == ranvelo::FieldKind::kAmount && f.field->when_empty.empty() &&
        static_cast<QLineEdit*>(f.editor)->text().trimmed().isEmpty()) {
      first = f.editor;
      break;
    }
  }
  if (first != nullptr) first->setFocus();
}

QWidget* FormDialog::editor(std::string_view field) const {
  for (const FieldView& f : m_fields) {
    if (f.field->name == field) return f.editor;
  }
  return nullptr;
}

// `row` counts from 0, top to bottom as shown. An editor's place in its row is the place of its
// field in the description.
QWidget* FormDialog::editor(std::string_view rows, int row, std::string_view field) const {
  const GroupView* g = group(rows);
  if (g == nullptr || row < 0 || row >= static_cast<int>(g->rows_shown.size())) return nullptr;
  for (std::size_t i = 0; i < g->rows->fields.size(); ++i) {
    if (g->rows->fields[i].name == field) return g->rows_shown[std::size_t(row)].editors[i];
  }
  return nullptr;
}

// The text alone tells whether there is a refusal, since calculate() empties the label where there
// is none; so the answer is the same before the window is shown.
QString FormDialog::refusal(std::string_view field) const {
  for (const FieldView& f : m_fields) {
    if (f.field->name == field)
      return f.refusal->isVisible() || !f.refusal->text().isEmpty() ? f.refusal->text() : QString();
  }
  return {};
}

// A row that is not shown, for instance -1, asks for the refusal of the group itself, the same
// rule by which calculate() picks the label.
QString FormDialog::refusal(std::string_view rows, int row) const {
  const GroupView* g = group(rows);
  if (g == nullptr) return {};
  if (row < 0 || row >= static_cast<int>(g->rows_shown.size())) return g->refusal->text();
  return g->rows_shown[std::size_t(row)].refusal->text();
}

int FormDialog::rowCount(std::string_view rows) const {
  const GroupView* g = group(rows);
  return g == nullptr ? 0 : static_cast<int>(g->rows_shown.size());
}
