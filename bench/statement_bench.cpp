// What a calculation and a keystroke in the statement window cost as the statement grows:
// after 10, 1,000, 5,000 and 10,000 calculations, the median time of a calculate press
// (statement window hidden, then shown), of a keystroke in 件名, of leaving the first
// calculation out or taking it in again (every later one renumbered), of showing or hiding the
// withholding (every calculation an attorney's fee), and of removing the first calculation, in
// milliseconds.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/dev/bench/statement_bench
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_window.h"
#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/help.h"
#include "ui/field/number_field.h"
#include "ui/statement/statement_window.h"
#include "ui/windows/main_window.h"

int main(int argc, char** argv) {
  RanveloApplication app(argc, argv);
  app.setUpJapanese();
  BenchDialogs dialogs;
  app.setDialogs(&dialogs);
  HelpSystem help(QStringList{});
  QTemporaryDir dir;
  AppContext context(dialogs, help, QString(), dir.filePath(QStringLiteral("ranvelo-bench")));
  TForm1 form(context);
  form.show();
  StatementWindow* statement = form.statementWindow();
  form.NValEdit16->setValue(1234567);
  std::printf("%13s %16s %15s %13s %13s %15s %10s\n", "calculations", "press_hidden_ms",
              "press_shown_ms", "keystroke_ms", "leave_out_ms", "withholding_ms", "remove_ms");
  int made = 0;
  for (int target : {10, 1000, 5000, 10000}) {
    statement->hide();
    for (; made < target; ++made) form.BitBtn2Click();
    const double hidden = MedianMs(21, [&](int) { form.BitBtn2Click(); });
    statement->present();
    QApplication::processEvents();
    const double shown = MedianMs(21, [&](int) { form.BitBtn2Click(); });
    statement->subject->setFocus();
    const double key = MedianMs(
        21, [&](int i) { QTest::keyClick(statement->subject, static_cast<char>('a' + i % 26)); });
    statement->subject->clear();
    made += 42;
    QListWidgetItem* first = statement->entries->item(0);
    const double leaveOut = MedianMs(
        21, [&](int i) { first->setCheckState(i % 2 == 0 ? Qt::Unchecked : Qt::Checked); });
    first->setCheckState(Qt::Checked);
    const double withholding = MedianMs(21, [&](int) { statement->withholding->toggle(); });
    const double remove = MedianMs(21, [&](int) {
      statement->entries->setCurrentRow(0);
      statement->removeSelected();
    });
    made -= 21;
    std::printf("%13d %16.2f %15.2f %13.2f %13.2f %15.2f %10.2f\n", target, hidden, shown, key,
                leaveOut, withholding, remove);
  }
  return 0;
}
