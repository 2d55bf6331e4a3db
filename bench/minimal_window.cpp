// The floor for start-up time and memory: the smallest Qt Widgets program with a window.
//   minimal_window           an empty window, which never loads a font
//   minimal_window --label   the same window showing one line of Japanese in the default font,
//                            the floor of any program whose window shows Japanese text
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("minimal"));
  window.resize(620, 324);
  if (argc > 1 && std::strcmp(argv[1], "--label") == 0) {
    auto* label = new QLabel(QStringLiteral("貼用印紙の計算"), &window);
    label->move(8, 8);
  }
  window.show();
  return app.exec();
}
