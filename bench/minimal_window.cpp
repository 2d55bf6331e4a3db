// The floor for start-up time and memory: the smallest Qt Widgets program with a window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("minimal"));
  window.resize(620, 324);
  window.show();
  return app.exec();
}
