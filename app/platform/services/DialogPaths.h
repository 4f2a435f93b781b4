#ifndef PLATFORM_SERVICES_DIALOGPATHS_H
#define PLATFORM_SERVICES_DIALOGPATHS_H

// Paths between the program's bytes and the file dialog's text. Qt's file layer turns a path into
// UTF-8 bytes and back, whatever the locale: a name whose bytes are no UTF-8 text reads as U+FFFD
// there and names another file on the way back. Such a path is refused both ways, never changed.

#include <optional>
#include <string>

#include <QString>

namespace plat {

// The path as the dialog takes it; nothing when the dialog could not hand its bytes back unchanged.
std::optional<QString> DialogPath(const std::string& path);

// The bytes of a path the dialog chose; nothing when it holds a name the dialog could not read (shown
// as U+FFFD), which would name another file.
std::optional<std::string> ChosenPath(const QString& path);

// The message of a path that cannot be handed to the dialog, or back from it (caption kDialogPathTitle).
inline constexpr char kDialogPathTitle[] = "File Error";
std::string DialogPathRefusedText(const std::string& path);

} // namespace plat

#endif
