/*
 * Implements the dialog calls with modal Qt boxes, each blocking its caller until the operator
 * answers. All take the active window as parent and the application's title, except where
 * question() or saveFileName() is given its own.
 */
#include "MessageBoxDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// This is null when no window of the program is active; the box then opens without a parent.
QWidget *parentWindow() { return QApplication::activeWindow(); }
} // namespace

void MessageBoxDialogs::message(const QString &text) {
    QMessageBox::information(parentWindow(), applicationTitle(), text);
}

void MessageBoxDialogs::error(const QString &text) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok,
                    parentWindow());
    box.exec();
}

void MessageBoxDialogs::errorWithDetail(const QString &text, const QString &detail) {
    QMessageBox box(QMessageBox::Critical, applicationTitle(), text, QMessageBox::Ok,
                    parentWindow());
    // Setting detailed text adds a button that unfolds it, so an empty detail leaves a plain error
    // box.
    if (!detail.isEmpty())
        box.setDetailedText(detail);
    box.exec();
}

bool MessageBoxDialogs::question(const QString &text, const QString &title, Buttons buttons,
                                 Icon icon) {
    // Both yes/no variants count here; they differ only in the default button set below.
    const bool yesNo = buttons != Buttons::OkCancel;
    QMessageBox::Icon boxIcon = icon == Icon::Question  ? QMessageBox::Question
                                : icon == Icon::Warning ? QMessageBox::Warning
                                                        : QMessageBox::Information;
    // Every box carries a title: the application's where the caller gives none.
    QMessageBox box(boxIcon, title.isEmpty() ? applicationTitle() : title, text,
                    yesNo ? (QMessageBox::Yes | QMessageBox::No)
                          : (QMessageBox::Ok | QMessageBox::Cancel),
                    parentWindow());
    // Enter then answers No, so a hasty key press does not confirm.
    if (buttons == Buttons::YesNoDefaultNo)
        box.setDefaultButton(QMessageBox::No);
    const int result = box.exec();
    // Only the affirmative button gives true; closing the box or pressing Escape counts as No or
    // Cancel.
    return result == (yesNo ? QMessageBox::Yes : QMessageBox::Ok);
}

void MessageBoxDialogs::generalError(const QString &text) {
    QMessageBox::critical(parentWindow(), applicationTitle(), text);
}

QString MessageBoxDialogs::saveFileName(const QString &title, const QString &suggested,
                                        const QString &filter) {
    // The result is an empty string when the operator cancels.
    return QFileDialog::getSaveFileName(parentWindow(), title, suggested, filter);
}
