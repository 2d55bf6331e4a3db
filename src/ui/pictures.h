#pragma once

#include <QPixmap>
#include <QString>

// A button picture, with the colour of its bottom-left pixel made transparent so that the
// button face shows through wherever the picture has that colour.
QPixmap LoadPicture(const QString& path);
