#include <QApplication>
#include <QDir>
#include <QIcon>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ui/app/app_context.h"
#include "ui/app/application.h"
#include "ui/app/fonts.h"
#include "ui/app/help.h"
#include "ui/app/modal_dialogs.h"
#include "ui/app/pictures.h"
#include "ui/windows/main_window.h"

namespace {

// Without a display Qt would abort with a message about platform plugins; say it plainly.
bool HasDisplay() {
  const auto set = [](const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

QStringList HelpFolders() {
  const QDir dir(QCoreApplication::applicationDirPath());
  // Beside the program (the build folder, a portable copy), then where it is installed.
  return {dir.filePath(QStringLiteral("help")),
          dir.filePath(QStringLiteral("../share/ranvelo/help"))};
}

QString AboutText() {
  return QStringLiteral("作者: Ranvelo の開発者 <%1>\nホームページ: %2")
      .arg(QStringLiteral(RANVELO_CONTACT), QStringLiteral(RANVELO_HOMEPAGE));
}

}  // namespace

int main(int argc, char** argv) {
  if (!HasDisplay()) {
    std::fputs(
        "ranvelo: no display to open its window on (DISPLAY is not set).\n"
        "Start it on a virtual display instead:  xvfb-run -a ranvelo\n",
        stderr);
    return 1;
  }
  // Under a file-size limit a write past it would kill the program, and the notes with it;
  // ignored, the write fails and the save reports it.
  std::signal(SIGXFSZ, SIG_IGN);
  FontConfigPreload fontConfig;
  RanveloApplication app(argc, argv);
  fontConfig.wait();
  app.setUpJapanese();
  app.setWindowIcon(QIcon(LoadPicture(Picture::kProgram)));
  QtDialogs dialogs;
  app.setDialogs(&dialogs);
  HelpSystem help(HelpFolders());
  AppContext context(dialogs, help, AboutText(), QCoreApplication::applicationFilePath());
  TForm1 form(context);
  form.show();
  return app.exec();
}
