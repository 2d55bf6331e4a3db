#include "ui/app/reference_date.h"

#include <QWidget>

void ReferenceDate::choose(ranvelo::CivilDate date) {
  m_chosen = date;
  emit changed();
}

void ReferenceDate::useToday() {
  m_chosen.reset();
  emit changed();
}

QString ReferenceDate::titleNote() const {
  if (!isOtherThanToday()) return {};
  return QStringLiteral("　［基準日 %1］")
      .arg(QString::fromStdString(ranvelo::JapaneseDate(current())));
}

void ShowReferenceDateInTitle(QWidget* window, ReferenceDate& date, const QString& title) {
  const auto update = [window, &date, title] { window->setWindowTitle(title + date.titleNote()); };
  QObject::connect(&date, &ReferenceDate::changed, window, update);
  update();
}
