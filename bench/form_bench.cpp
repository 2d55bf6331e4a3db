// What a change to a long list costs in a form's dialog: a matter of 10, 100 and 1,000 filings,
// the median time of a count typed in its middle line and of a line added (then removed), in
// milliseconds, painting included.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/dev/bench/form_bench
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench_window.h"
#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/help.h"
#include "ui/form/form_dialog.h"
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
  context.openForm(ranvelo::CalculatorOf(ranvelo::CalculatorId::kFilings));
  FormDialog* d = form.formDialog(ranvelo::CalculatorId::kFilings);
  std::printf("%8s %13s %9s\n", "filings", "keystroke_ms", "add_ms");
  for (int target : {10, 100, 1000}) {
    while (d->rowCount("filings") < target) d->addRow("filings");
    QApplication::processEvents();
    auto* count = static_cast<QLineEdit*>(d->editor("filings", target / 2, "count"));
    count->setFocus();
    const double key = MedianMs(11,
                                [&](int i) {
                                  QTest::keyClick(count, Qt::Key_Backspace);
                                  QTest::keyClick(count, static_cast<char>('1' + i % 9));
                                }) /
                       2;
    const double add = MedianMs(5,
                                [&](int) {
                                  d->addRow("filings");
                                  d->removeRow("filings", d->rowCount("filings") - 1);
                                }) /
                       2;
    std::printf("%8d %13.2f %9.2f\n", target, key, add);
  }
  return 0;
}
