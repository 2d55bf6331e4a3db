#include "ui/notes/notes_edit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <algorithm>
#include <memory>
#include <utility>

#include "textfile/notes_codec.h"

namespace {

// What `text` adds to a file: its code page 932 bytes, or nothing when code page 932 cannot
// hold it (the file is then UTF-8, every byte of it to be measured again).
std::optional<std::uint64_t> Cp932Bytes(const QString& text) {
  const auto bytes = ranvelo::EncodeNotesCp932(text.toStdString());
  if (!bytes) return std::nullopt;
  return bytes->size();
}

// What `text` adds to a UTF-8 file: its bytes and a CR for each line end.
std::uint64_t Utf8Bytes(const QString& text) {
  return static_cast<std::uint64_t>(text.toUtf8().size() + text.count(QLatin1Char('\n')));
}

}  // namespace

NotesEdit::NotesEdit(QWidget* parent) : QPlainTextEdit(parent) {
  connect(document(), &QTextDocument::contentsChange, this, &NotesEdit::countChange);
}

void NotesEdit::setNotes(const QString& text, std::optional<std::uint64_t> fileBytes) {
  m_fileBytes.reset();  // not counted change by change while the text is replaced
  setPlainText(text);
  document()->setModified(false);
  m_fileBytes = fileBytes;
  m_fileBytesExact = fileBytes.has_value();
  m_savesAsCp932 = true;
}

std::uint64_t NotesEdit::fileBytesAtMost() const {
  if (!m_fileBytes) {
    m_fileBytesExact = true;
    const ranvelo::NotesFileSize file = ranvelo::MeasureNotesFile(notesText().toStdString());
    m_savesAsCp932 = file.cp932;
    m_fileBytes = file.bytes;
  }
  return *m_fileBytes;
}

void NotesEdit::countChange(int position, int removed, int added) {
  // What a change removes is not subtracted: the size is then a bound, no longer exact. What
  // it adds is counted exactly.
  if (removed > 0) m_fileBytesExact = false;
  const std::optional<Measured> expected = std::exchange(m_expected, std::nullopt);
  if (!m_fileBytes || added <= 0) return;
  QTextCursor cursor(document());
  cursor.setPosition(position);
  cursor.setPosition(std::min(position + added, document()->characterCount() - 1),
                     QTextCursor::KeepAnchor);
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  if (expected && expected->savesAsCp932 == m_savesAsCp932 && expected->text == text) {
    // A paste already measured before it was let in: not encoded a second time.
    *m_fileBytes += expected->bytes;
    return;
  }
  if (!m_savesAsCp932) {
    *m_fileBytes += Utf8Bytes(text);
  } else if (const auto bytes = Cp932Bytes(text)) {
    *m_fileBytes += *bytes;  // line ends included, as CR LF
  } else {
    m_fileBytes.reset();  // the file turns UTF-8: measured again when it matters
  }
}

QString NotesEdit::notesText() const {
  QString text = document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

NotesEdit::Excess NotesEdit::excessOf(const QString& pasted) const {
  // Line ends as the text box makes them: CR LF, a lone CR and U+2029 each one break.
  QString inserted = pasted;
  inserted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  inserted.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  inserted.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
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
  // A line separator (U+2028) is a character of the line, as the file's reader counts it.
  for (const QChar separator : {QChar(u'\r'), QChar(QChar::ParagraphSeparator)}) {
    touched.replace(separator, QLatin1Char('\n'));
  }
  const std::size_t lines = static_cast<std::size_t>(document()->blockCount() -
                                                     (last.blockNumber() - first.blockNumber()) +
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
  // limit that way, nothing need be encoded. Nor when what the file is now, and what the
  // change adds, stay below it in the file's own encoding.
  const std::uint64_t units =
      static_cast<std::uint64_t>(document()->characterCount() - (end - start) + inserted.size());
  if (3 * units + lines + 3 <= ranvelo::kMaxNotesBytes) return {};
  const std::uint64_t now = fileBytesAtMost();
  const std::optional<std::uint64_t> added =
      m_savesAsCp932 ? Cp932Bytes(inserted) : std::optional(Utf8Bytes(inserted));
  if (added) m_expected = Measured{inserted, *added, m_savesAsCp932};
  if (added && now + *added <= ranvelo::kMaxNotesBytes) return {};
  if (added && !m_fileBytesExact) {
    // Only a bound so far: measured once, then kept exact while nothing is added.
    m_fileBytes.reset();
    const std::uint64_t exact = fileBytesAtMost();
    if (exact + *added <= ranvelo::kMaxNotesBytes) return {};
  }
  if (added && m_fileBytesExact && m_savesAsCp932 == (Cp932Bytes(inserted).has_value())) {
    return {NotesLimit::kBytes, *m_fileBytes + *added};
  }
  // Near the limit, or turning the file UTF-8: the file the text would save as is measured.
  QString text = notesText();
  text.replace(start, end - start, inserted);
  const std::uint64_t bytes = ranvelo::MeasureNotesFile(text.toStdString()).bytes;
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
  if (newLine && (event->modifiers() & Qt::ShiftModifier)) {
    // The text box would insert a line separator (U+2028), which no Shift-JIS file holds and
    // which the file's reader does not take for a line end: Shift+Return is a line break.
    QKeyEvent plain(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    event->text(), event->isAutoRepeat(), static_cast<ushort>(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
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
