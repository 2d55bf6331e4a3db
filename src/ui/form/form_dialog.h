#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "calculation/calculation.h"
#include "form/form.h"

class AppContext;
class QComboBox;
class QFormLayout;
class QScrollArea;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The dialog of a calculator with a form of its own, drawn from the form's description: its
// fields, its rows (added and removed by the user), each refusal beside its field, the values
// and the result's table as the user types, the working, and 「計算書に加える」. What a calculator
// reads and computes is the core's; the dialog only shows it. One per calculator and run.
class FormDialog : public QWidget {
  Q_OBJECT

public:
  FormDialog(AppContext& context, const ranvelo::Calculator& calculator, QWidget* owner);
  // Calculators offered together (the court fees worked out by hand): a list chooses the one
  // whose form is drawn.
  FormDialog(AppContext& context, std::vector<const ranvelo::Calculator*> family,
             const QString& title, const QString& name, QWidget* owner);

  // Chooses a calculator of the family, as the list does.
  void choose(ranvelo::CalculatorId id);
  // The calculator whose form is drawn.
  const ranvelo::Calculator& chosen() const { return *m_calculator; }

  // Shows the dialog in front, the focus in its first field; `amount` into the first amount
  // field (of the form, else of its first row) where given, unless the user has typed there.
  void present(std::optional<ranvelo::Money> amount = std::nullopt);

  // The editor of a field of the form, or of row `row` of a row group: a QLineEdit, a
  // QComboBox for a choice, a QCheckBox for a flag. nullptr where there is none.
  QWidget* editor(std::string_view field) const;
  QWidget* editor(std::string_view rows, int row, std::string_view field) const;
  // The refusal shown beside a field (or a row, or a row group), empty where there is none.
  QString refusal(std::string_view field) const;
  QString refusal(std::string_view rows, int row) const;
  int rowCount(std::string_view rows) const;
  // Adds a row to a group, and removes one, as their buttons do.
  void addRow(std::string_view rows);
  void removeRow(std::string_view rows, int row);
  // The form as typed.
  ranvelo::FilledForm filled() const;
  // Records the calculation into the statement.
  void record();

  QComboBox* kind = nullptr;       // the calculators offered together, where they are
  std::vector<QLineEdit*> values;  // one per output, in the calculator's order, read-only
  QTableWidget* table;             // the result's table
  QPlainTextEdit* working;
  QPushButton* recordButton;
  QPushButton* copyButton;
  QPushButton* closeButton;

private:
  struct FieldView {
    const ranvelo::FormField* field;
    QWidget* editor;
    QLabel* refusal;
  };
  struct RowView {
    std::vector<QWidget*> editors;
    QPushButton* remove;
    QLabel* refusal;
  };
  struct GroupView {
    const ranvelo::FormRows* rows;
    QGridLayout* grid;
    QPushButton* add;
    QLabel* refusal;
    std::vector<RowView> rows_shown;
  };

  // `emptyMeans`: the field shows what empty means (a row's field taken from the row before,
  // from the second row on); `inRow`: drawn in a row, under its column's head.
  QWidget* makeEditor(const ranvelo::FormField& field, const QString& accessible, bool emptyMeans,
                      bool inRow);
  // Lays the group's rows from `from` on into its grid; the rows before stay where they are.
  void relayRows(GroupView& group, std::size_t from);
  void build(const ranvelo::Calculator& calculator);
  void chainTabs();
  void calculate();
  static QString TextOf(const QWidget* editor, const ranvelo::FormField& field);
  GroupView* group(std::string_view rows);
  const GroupView* group(std::string_view rows) const;

  AppContext& m_context;
  std::vector<const ranvelo::Calculator*> m_family;
  const ranvelo::Calculator* m_calculator = nullptr;
  const ranvelo::FormDescription* m_form = nullptr;
  QScrollArea* m_scroll = nullptr;
  QFormLayout* m_results = nullptr;
  std::vector<FieldView> m_fields;
  std::vector<GroupView> m_groups;
  std::optional<ranvelo::CalculationRequest> m_request;
  QString m_offered;  // the amount present() last put in, as it put it
};
