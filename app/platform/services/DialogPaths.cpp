/*
 * Converts paths between the program's bytes and the dialog's QString, refuses any that would not
 * come back unchanged, and words the message shown on refusal.
 */
#include "platform/services/DialogPaths.h"

#include <QByteArray>
#include <QFile>

namespace plat {

std::optional<QString> DialogPath(const std::string& path) {
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    QString text = QFile::decodeName(bytes);
    // Bytes that do not decode cleanly encode back differently, so that text would name another
    // file.
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return text;
}

std::optional<std::string> ChosenPath(const QString& path) {
    if (path.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return QFile::encodeName(path).toStdString();
}

std::string DialogPathRefusedText(const std::string& path) {
    return "File Error: " + path +
           "\r\nThe file dialog cannot show this name: it is not UTF-8 text. Nothing was opened or written; "
           "rename the folder or file to use it here.";
}

} // namespace plat
