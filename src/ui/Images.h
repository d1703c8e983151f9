#pragma once
// Small pictures drawn at run time, so the program carries no image files: the status images
// (0 a green tick, 1 a red cross), the window backgrounds and the decoration icons.
#include <QIcon>
#include <QPixmap>

namespace Images {
QIcon statusImage(int index);
// A soft gradient with a faint pattern, for the sign-in window.
QPixmap background(const QSize &size);
// A round badge with a letter, for decorations.
QIcon badge(const QString &letter, const QColor &color);
} // namespace Images
