#include "ui/notes/notes_pane.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <algorithm>
#include <stdexcept>

#include "ui/app/fonts.h"
#include "ui/app/modal_dialogs.h"
#include "ui/files/atomic_file.h"
#include "ui/notes/notes_edit.h"
#include "ui/notes/notes_file.h"

namespace {

constexpr int kNotesFontPixels = 12;
// The pane at the opening, in the client area; it keeps these distances to its edges.
constexpr QRect kNotesAtOpening(8, 297, 601, 19);
// The notes font once the pane has been opened or a file loaded.
constexpr int kOpenedPoints = 11;

const QString kTitle = QStringLiteral("確認");
const QString kDiscardQuestion = QStringLiteral("現在の内容を破棄します。よろしいですか");

}  // namespace

NotesPane::NotesPane(QWidget* window, QWidget* client, NotesPaneSizes sizes, Dialogs& dialogs)
    : QObject(window), m_window(window), m_client(client), m_sizes(sizes), m_dialogs(dialogs) {
  m_edit = new NotesEdit(client);
  m_edit->setObjectName(QStringLiteral("memo1"));
  m_edit->setGeometry(kNotesAtOpening);
  m_edit->setFont(FixedJapaneseFont(kNotesFontPixels));
  QPalette p = m_edit->palette();
  p.setColor(QPalette::Text, Qt::magenta);
  m_edit->setPalette(p);
  m_edit->setPlainText(QStringLiteral("　Please click here"));
  m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A word too long for a line wraps too, rather than run out of sight.
  m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_edit->setTabChangesFocus(true);
  m_edit->document()->setDocumentMargin(1);
  m_edit->setFrameShape(QFrame::Box);
  m_edit->setAccessibleName(QStringLiteral("メモ"));
  // Setting the document's margin counts as a change; the pane starts unchanged.
  m_edit->document()->setModified(false);
  client->installEventFilter(this);
  m_viewport = m_edit->viewport();
  connect(m_edit, &NotesEdit::menuAboutToShow, this, &NotesPane::addReopenAction);
  connect(m_edit, &NotesEdit::refused, this, [this](NotesEdit::Excess excess) {
    m_dialogs.error(m_window, QStringLiteral("Ranvelo"),
                    NotesLimitMessage(excess.limit, excess.reached, NotesAction::kPaste));
  });
  m_viewport->installEventFilter(this);
}

bool NotesPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_client && event->type() == QEvent::Resize) {
    // The pane keeps its distances to all four edges of the client area.
    const int bottomMargin = m_sizes.openingClientHeight - kNotesAtOpening.bottom() - 1;
    const int rightMargin = m_sizes.openingClientWidth - kNotesAtOpening.right() - 1;
    m_edit->setGeometry(kNotesAtOpening.left(), kNotesAtOpening.top(),
                        m_client->width() - kNotesAtOpening.left() - rightMargin,
                        std::max(0, m_client->height() - kNotesAtOpening.top() - bottomMargin));
  }
  // The viewport is compared as it was: while the window is destroyed, the text box may be
  // half gone when its viewport's last events pass here.
  if (event->type() == QEvent::MouseButtonRelease && watched == m_viewport &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // The click's rules run as the release arrives; the text box then takes it as well.
    emit clicked();
    return false;
  }
  return QObject::eventFilter(watched, event);
}

void NotesPane::showOpened() {
  QFont font = FixedJapaneseFont(kNotesFontPixels);
  font.setPointSize(kOpenedPoints);
  m_edit->setFont(font);
  QPalette p = m_edit->palette();
  p.setColor(QPalette::Text, Qt::black);
  m_edit->setPalette(p);
  if (m_window->height() < m_sizes.openedClientHeight)
    m_window->resize(m_window->width(), m_sizes.openedClientHeight);
}

void NotesPane::click() {
  if (m_window->height() < m_sizes.emptyingClientHeight) m_edit->setNotes(QString(), 0);
  showOpened();
}

bool NotesPane::askToDiscard() {
  return m_dialogs.question(m_window, kTitle, kDiscardQuestion) != QMessageBox::No;
}

bool NotesPane::mayDiscard() {
  return !m_edit->document()->isModified() || askToDiscard();
}

void NotesPane::openFile() {
  if (!mayDiscard()) return;
  const QString path = m_dialogs.openTextFile(m_window, m_openDialogFileName);
  if (path.isEmpty()) return;
  m_openDialogFileName = path;
  load(path, std::nullopt);
}

void NotesPane::reopenInOtherEncoding() {
  if (m_openedPath.isEmpty() || !mayDiscard()) return;
  load(m_openedPath, m_openedEncoding == ranvelo::NotesEncoding::kUtf8
                         ? ranvelo::NotesEncoding::kCp932
                         : ranvelo::NotesEncoding::kUtf8);
}

void NotesPane::addReopenAction(QMenu* menu) {
  if (m_openedPath.isEmpty()) return;
  menu->addSeparator();
  menu->addAction(m_openedEncoding == ranvelo::NotesEncoding::kUtf8
                      ? QStringLiteral("Shift-JIS として開き直す")
                      : QStringLiteral("UTF-8 として開き直す"),
                  this, &NotesPane::reopenInOtherEncoding);
}

void NotesPane::load(const QString& path, std::optional<ranvelo::NotesEncoding> encoding) {
  // A file that cannot be read throws here, before anything of the pane has changed.
  const LoadedNotes notes = ReadNotesFile(path, encoding);
  m_openedPath = path;
  m_openedEncoding = notes.encoding;
  m_edit->setNotes(notes.text, notes.savedBytes);
  showOpened();
  if (m_edit->notesText() != notes.text) {
    // The text box ends a paragraph at U+2029 (and at U+FDD0, U+FDD1) whatever it is told.
    m_dialogs.message(
        m_window, QStringLiteral("Ranvelo"),
        QStringLiteral("このファイルには段落区切りの文字（U+2029 など）がありました。"
                       "メモでは改行として表示しています。保存すると、改行として書き込まれます。"));
  }
  if (notes.hadInvalidBytes) {
    m_dialogs.message(
        m_window, QStringLiteral("Ranvelo"),
        QStringLiteral("このファイルには %1 の文字として読めないバイトがありました。"
                       "それらは「%2」に置き換えて表示しています。保存すると、置き換えた文字で"
                       "書き込まれます。")
            .arg(notes.encoding == ranvelo::NotesEncoding::kUtf8 ? QStringLiteral("UTF-8")
                                                                 : QStringLiteral("Shift-JIS"),
                 QChar(0xFFFD)));
  }
}

void NotesPane::saveFile() {
  // The save dialog proposes the file last chosen in the open dialog, not the last saved.
  const QString path = m_dialogs.saveTextFile(m_window, m_openDialogFileName);
  if (path.isEmpty()) return;
  const QString text = m_edit->notesText();
  QByteArray bytes;
  if (!EncodeNotes(text, bytes)) {
    // Never replace a character silently: offer UTF-8, which holds every character.
    const auto answer =
        m_dialogs.question(m_window, kTitle,
                           QStringLiteral("メモに Shift-JIS でそのまま保存できない文字があります。"
                                          "UTF-8 で保存しますか？"));
    if (answer != QMessageBox::Yes) return;
    bytes = EncodeNotesAsUtf8(text);
  }
  if (static_cast<std::uint64_t>(bytes.size()) > ranvelo::kMaxNotesBytes) {
    throw std::runtime_error(NotesLimitMessage(ranvelo::NotesLimit::kBytes,
                                               static_cast<std::uint64_t>(bytes.size()),
                                               NotesAction::kSave)
                                 .toStdString());
  }
  SaveFileAtomically(path, bytes);
  m_edit->document()->setModified(false);
}

bool NotesPane::endSessionCancelled(bool interactionAllowed) {
  // Ending the session ends the program at once; but changed notes are worth a question
  // where the session manager lets us ask one.
  if (!m_edit->document()->isModified() || !interactionAllowed) return false;
  return !askToDiscard();
}
