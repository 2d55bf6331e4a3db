#include "ui/dialogs/calculation_dialog.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/app/fonts.h"

namespace {

constexpr int kWorkingPixels = 12;

QPushButton* Button(const QString& caption, const char* name) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

}  // namespace

CalculationDialogParts MakeCalculationDialogParts(int workingMinimumHeight) {
  CalculationDialogParts parts{};
  parts.working = new QPlainTextEdit;
  parts.working->setObjectName(QStringLiteral("working"));
  parts.working->setReadOnly(true);
  parts.working->setFont(FixedJapaneseFont(kWorkingPixels));
  parts.working->setAccessibleName(QStringLiteral("計算の内訳"));
  parts.working->setMinimumHeight(workingMinimumHeight);
  parts.record = Button(QStringLiteral("計算書に加える"), "recordButton");
  parts.copy = Button(QStringLiteral("計算の内訳をコピー"), "copyButton");
  parts.close = Button(QStringLiteral("閉じる"), "closeButton");
  parts.buttons = new QHBoxLayout;
  parts.buttons->addWidget(parts.record);
  parts.buttons->addWidget(parts.copy);
  parts.buttons->addStretch(1);
  parts.buttons->addWidget(parts.close);
  return parts;
}
