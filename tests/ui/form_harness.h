#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "calendar/clock.h"
#include "fake_dialogs.h"
#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/help.h"
#include "ui/field/number_field.h"
#include "ui/windows/main_window.h"

// A main window with every dialog answered by FakeDialogs, help documents from the source
// tree, the settings file in a temporary folder that stands for the program's own, and today
// fixed (a day under the newest tables the program knows), so that what the windows compute
// for today does not change with the calendar.
struct FormHarness {
  static constexpr ranvelo::CivilDate kToday{2026, 12, 16};

  explicit FormHarness(const QString& folder, const QString& helpDir = QString())
      : clock(ranvelo::MomentInJapan(kToday, 10)), help(QStringList{helpDir}) {
    dialogs.pdfPath = folder + "/out.pdf";
    static_cast<RanveloApplication*>(qApp)->setDialogs(&dialogs);
    context = std::make_unique<AppContext>(dialogs, help, QStringLiteral("line one\nline two"),
                                           folder + "/ranvelo");
  }
  ~FormHarness() {
    form.reset();
    static_cast<RanveloApplication*>(qApp)->setDialogs(nullptr);
  }

  // Builds and shows the window (FormCreate reads the settings file now).
  TForm1& show() {
    form = std::make_unique<TForm1>(*context);
    form->show();
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("window not active");
    return *form;
  }

  ranvelo::FixedClock clock;
  FakeDialogs dialogs;
  HelpSystem help;
  std::unique_ptr<AppContext> context;
  std::unique_ptr<TForm1> form;
};

// Types an amount as a user does: a click into the field, Delete (which clears it), the digits.
inline void TypeAmount(TNValEdit* field, const QString& digits) {
  QTest::mouseClick(field, Qt::LeftButton);
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, digits);
}

// Makes a window shown by the program the active one, as a desktop does; the headless platform
// does not pass activation on by itself.
inline void Activate(QWidget* window) {
  QApplication::setActiveWindow(window);
  if (!QTest::qWaitForWindowActive(window)) qWarning("window not active");
}

// Window tests leave the machine as they found it: settings go to QStandardPaths' test
// folders under a home of their own, never to the user's.
class PrivateHome {
public:
  PrivateHome() {
    qputenv("HOME", QFile::encodeName(m_home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    QStandardPaths::setTestModeEnabled(true);
  }

private:
  QTemporaryDir m_home;
};

// Every dialog of a window goes through FakeDialogs; a modal one that appears all the same would
// block the test for good. The watchdog fails the test that opened it and closes it.
class ModalWatchdog : public QObject {
public:
  ModalWatchdog() {
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [] {
      QWidget* modal = QApplication::activeModalWidget();
      if (modal == nullptr) return;
      const QByteArray what = "an unexpected modal dialog: " + modal->windowTitle().toUtf8();
      QTest::qFail(what.constData(), __FILE__, __LINE__);
      if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
      } else {
        modal->close();
      }
    });
    timer->start(200);
  }
};

// A test main for window tests: the program's own application object (so that exceptions reach
// its error box), kept running when the windows under test close.
#define RANVELO_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) {         \
    PrivateHome home;                       \
    RanveloApplication app(argc, argv);     \
    app.setUpJapanese();                    \
    app.setQuitOnLastWindowClosed(false);   \
    ModalWatchdog watchdog;                 \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
