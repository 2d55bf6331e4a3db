#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "fake_dialogs.h"
#include "ui/app_context.h"
#include "ui/application.h"
#include "ui/help.h"
#include "ui/main_window.h"

// A main window with every dialog answered by FakeDialogs, help documents from the source
// tree, and the settings file in a temporary folder that stands for the program's own.
struct FormHarness {
  explicit FormHarness(const QString& folder, const QString& helpDir = QString())
      : help(QStringList{helpDir}) {
    dialogs.pdfPath = folder + "/out.pdf";
    static_cast<RanveloApplication*>(qApp)->setDialogs(&dialogs);
    context = std::make_unique<AppContext>(AppContext{
        dialogs, help, QStringLiteral("line one\nline two"), folder + "/ranvelo", nullptr});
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

  FakeDialogs dialogs;
  HelpSystem help;
  std::unique_ptr<AppContext> context;
  std::unique_ptr<TForm1> form;
};

// A test main for window tests: the program's own application object (so that exceptions reach
// its error box), kept running when the windows under test close.
#define RANVELO_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) {         \
    RanveloApplication app(argc, argv);     \
    app.setQuitOnLastWindowClosed(false);   \
    TestClass test;                         \
    return QTest::qExec(&test, argc, argv); \
  }
