#include "ui/app/help.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window), m_browser(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(tr("ヘルプ"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  m_browser->setOpenExternalLinks(true);
  resize(640, 560);
}

void HelpViewer::showDocument(const QString& path) {
  m_document = path;
  m_browser->setSource(QUrl::fromLocalFile(path));
  m_browser->scrollToAnchor(QStringLiteral("contents"));
  const QString title = m_browser->documentTitle();
  setWindowTitle(title.isEmpty() ? tr("ヘルプ") : tr("ヘルプ - %1").arg(title));
}

void HelpViewer::showProblem(const QString& text) {
  m_document.clear();
  m_browser->setPlainText(text);
  setWindowTitle(tr("ヘルプ"));
}

QString HelpViewer::shownText() const {
  return m_browser->toPlainText();
}

HelpSystem::HelpSystem(QStringList helpFolders, QObject* parent)
    : QObject(parent), m_folders(std::move(helpFolders)) {}

HelpSystem::~HelpSystem() {
  delete m_viewer;
}

QString HelpSystem::documentFor(const QString& helpFile) const {
  const QString base = QFileInfo(helpFile).completeBaseName();
  if (base.isEmpty()) return {};
  for (const QString& folder : m_folders) {
    const QString path = QDir(folder).filePath(base + QStringLiteral(".html"));
    if (QFileInfo::exists(path)) return QFileInfo(path).absoluteFilePath();
  }
  return {};
}

void HelpSystem::helpCommand(int command, const QString& data) {
  m_last = Request{m_helpFile, command, data};
  if (m_viewer == nullptr) m_viewer = new HelpViewer;
  const QString document = documentFor(m_helpFile);
  if (command != HELP_COMMAND || data != QStringLiteral("contents()")) {
    m_viewer->showProblem(tr("ヘルプの要求を処理できません: %1").arg(data));
  } else if (document.isEmpty()) {
    m_viewer->showProblem(tr("ヘルプ ファイル「%1」が見つかりません。").arg(m_helpFile));
  } else {
    m_viewer->showDocument(document);
  }
  m_viewer->show();
  m_viewer->raise();
  m_viewer->activateWindow();
}

void ShowHelpContents(HelpSystem& help, const QString& helpFile) {
  help.setHelpFile(helpFile);
  help.helpCommand(HELP_COMMAND, QStringLiteral("contents()"));
}
