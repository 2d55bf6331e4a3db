#pragma once

#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include "ui/app/modal_dialogs.h"

// Answers every dialog at once, as a test tells it, and records what was asked, so that no
// window test can block on a modal dialog.
class FakeDialogs : public Dialogs {
public:
  bool printerSetup(QPrinter& printer, QWidget* parent) override {
    ++printerSetups;
    printerParents << parent;
    if (!confirmPrinter) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    return true;
  }
  void message(QWidget*, const QString& title, const QString& text) override {
    messages << title + "|" + text;
  }
  void error(QWidget*, const QString& title, const QString& text) override {
    errors << title + "|" + text;
  }
  QMessageBox::StandardButton question(QWidget*, const QString& title,
                                       const QString& text) override {
    questions << title + "|" + text;
    return answer;
  }

  QString openTextFile(QWidget*, const QString& fileName) override {
    proposedOpenNames << fileName;
    return openAnswer;
  }
  QString saveTextFile(QWidget*, const QString& fileName) override {
    proposedSaveNames << fileName;
    return saveAnswer;
  }
  QString saveCsvFile(QWidget*, const QString& fileName) override {
    proposedSaveNames << fileName;
    return saveCsvAnswer;
  }

  bool confirmPrinter = true;
  QString openAnswer, saveAnswer, saveCsvAnswer;  // empty: the user cancels
  QStringList proposedOpenNames, proposedSaveNames;
  QString pdfPath;
  QMessageBox::StandardButton answer = QMessageBox::Yes;
  int printerSetups = 0;
  QList<QWidget*> printerParents;
  QStringList messages, errors, questions;
};
