#pragma once

class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;

// What the dialogs of a calculation of their own share: the view of its working, and the
// buttons that put it into the statement, copy the working and close the dialog, in a row.
struct CalculationDialogParts {
  QPlainTextEdit* working;
  QPushButton* record;
  QPushButton* copy;
  QPushButton* close;
  QHBoxLayout* buttons;
};

// Made without a parent: the dialog's layout takes them.
CalculationDialogParts MakeCalculationDialogParts(int workingMinimumHeight);
