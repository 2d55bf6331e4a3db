#include "ui/app/application.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <exception>
#include <new>

#include "ui/app/fonts.h"
#include "ui/app/modal_dialogs.h"
#include "ui/windows/window_keys.h"

RanveloApplication::RanveloApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QString::fromLatin1(kApplicationTitle));
}

bool RanveloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    if (event->type() == QEvent::KeyPress && receiver->isWidgetType() &&
        OpenContextMenuForShiftF10(static_cast<QWidget*>(receiver),
                                   *static_cast<QKeyEvent*>(event))) {
      return true;
    }
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    showError(tr("メモリが足りないため、この操作を続けられません。"));
  } catch (const std::exception& e) {
    showError(QString::fromUtf8(e.what()));
  } catch (...) {
    showError(tr("予期しないエラーが発生しました。"));
  }
  return true;
}

void RanveloApplication::showError(const QString& message) {
  if (m_dialogs != nullptr) {
    m_dialogs->error(activeWindow(), QString::fromLatin1(kApplicationTitle), message);
  }
}

void RanveloApplication::setUpJapanese() {
  setFont(DefaultJapaneseFont(font()));
  auto* translator = new QTranslator(this);
  if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    installTranslator(translator);
  } else {
    delete translator;
  }
}
