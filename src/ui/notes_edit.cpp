#include "ui/notes_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>
#include <memory>

NotesEdit::NotesEdit(QWidget* parent) : QPlainTextEdit(parent) {}

QString NotesEdit::notesText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

NotesEdit::Excess NotesEdit::excessOf(const QString& inserted) const {
  using ranvelo::NotesLimit;
  const QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  const QTextBlock first = document()->findBlock(start);
  const QTextBlock last = document()->findBlock(end);
  // Only the lines the change touches change; every other line is within the limits already.
  QString touched = first.text().left(start - first.position()) + inserted +
                    last.text().mid(end - last.position());
  touched.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  for (const QChar separator : {QChar(u'\r'), QChar(QChar::ParagraphSeparator),
                                QChar(QChar::LineSeparator)}) {
    touched.replace(separator, QLatin1Char('\n'));
  }
  const std::size_t lines =
      static_cast<std::size_t>(document()->blockCount() - (last.blockNumber() - first.blockNumber()) +
                               touched.count(QLatin1Char('\n')));
  if (lines > ranvelo::kMaxNotesLines) return {NotesLimit::kLines, lines};
  qsizetype longest = 0;
  for (qsizetype from = 0;;) {
    const qsizetype to = touched.indexOf(QLatin1Char('\n'), from);
    longest = std::max(longest, (to < 0 ? touched.size() : to) - from);
    if (to < 0) break;
    from = to + 1;
  }
  if (static_cast<std::size_t>(longest) > ranvelo::kMaxNotesLineLength) {
    return {NotesLimit::kLineLength, static_cast<std::uint64_t>(longest)};
  }
  // A file is at most three bytes a UTF-16 unit, a CR a line and a byte-order mark: below the
  // limit that way, nothing need be encoded. Above it, the file the text saves as is measured.
  const std::uint64_t units =
      static_cast<std::uint64_t>(document()->characterCount() - (end - start) + inserted.size());
  if (3 * units + lines + 3 <= ranvelo::kMaxNotesBytes) return {};
  QString text = notesText();
  text.replace(start, end - start, inserted);
  const std::uint64_t bytes = ranvelo::NotesFileBytes(text.toStdString());
  if (bytes > ranvelo::kMaxNotesBytes) return {NotesLimit::kBytes, bytes};
  return {};
}

void NotesEdit::insertFromMimeData(const QMimeData* source) {
  if (source != nullptr && source->hasText()) {
    const Excess excess = excessOf(source->text());
    if (excess.limit != ranvelo::NotesLimit::kNone) {
      emit refused(excess);
      return;
    }
  }
  QPlainTextEdit::insertFromMimeData(source);
}

bool NotesEdit::mayType(const QString& text) {
  if (text.isEmpty() || excessOf(text).limit == ranvelo::NotesLimit::kNone) return true;
  QApplication::beep();
  return false;
}

void NotesEdit::keyPressEvent(QKeyEvent* event) {
  const bool newLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString typed = newLine ? QStringLiteral("\n") : event->text();
  const bool inserts = !isReadOnly() && (newLine || (!typed.isEmpty() && typed.front().isPrint()));
  if (inserts && !mayType(typed)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void NotesEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!isReadOnly() && !mayType(event->commitString())) {
    // The composition goes; nothing of it is committed.
    QInputMethodEvent dropped;
    QPlainTextEdit::inputMethodEvent(&dropped);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void NotesEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  emit menuAboutToShow(menu.get());
  menu->exec(event->globalPos());
}
