#pragma once

// What the window benchmarks share: dialogs that answer at once, and the median time of an
// action with what it leaves to do (painting) counted too.
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

#include "ui/app/modal_dialogs.h"

class BenchDialogs : public Dialogs {
public:
  bool printerSetup(QPrinter&, QWidget*) override { return false; }
  void message(QWidget*, const QString&, const QString&) override {}
  void error(QWidget*, const QString&, const QString&) override {}
  QMessageBox::StandardButton question(QWidget*, const QString&, const QString&) override {
    return QMessageBox::Yes;
  }
  QString openTextFile(QWidget*, const QString&) override { return {}; }
  QString saveTextFile(QWidget*, const QString&) override { return {}; }
  QString saveCsvFile(QWidget*, const QString&) override { return {}; }
};

template <class Action>
double MedianMs(int runs, Action action) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer timer;
    timer.start();
    action(i);
    QApplication::processEvents();
    ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}
