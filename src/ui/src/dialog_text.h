#pragma once
// What the configuration dialogs share: the records' 8-bit texts to and from
// Qt, the string table's texts, and the dialogs' buttons.

#include <QPushButton>
#include <QString>
#include <string>
#include <string_view>

#include "lumicast/model/string_table.h"

namespace lumicast::ui::dialog {

inline QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString UiText(int id) {
    return Latin1(str::Text(id));
}

// The records hold Latin-1 bytes.
inline std::string Bytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// A button found by its object name that Enter does not press by default.
inline QPushButton* Button(QWidget* parent, int text, const char* name) {
    auto* b = new QPushButton(UiText(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace lumicast::ui::dialog
