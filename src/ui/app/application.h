#pragma once

#include <QApplication>

class Dialogs;

// The application object. An exception that escapes any handler is caught here, at the event
// loop, and shown in the error box with the application's title; the program goes on.
class RanveloApplication : public QApplication {
  Q_OBJECT

public:
  RanveloApplication(int& argc, char** argv);

  void setDialogs(Dialogs* dialogs) { m_dialogs = dialogs; }
  bool notify(QObject* receiver, QEvent* event) override;

  // Loads Qt's own Japanese translations, so that standard dialogs speak Japanese, and makes
  // the proportional Japanese face every widget's default.
  void setUpJapanese();

private:
  void showError(const QString& message);

  Dialogs* m_dialogs = nullptr;
};

// The title of the application: the task bar, the about box and the error box use it.
inline constexpr char kApplicationTitle[] = "Ranvelo";
