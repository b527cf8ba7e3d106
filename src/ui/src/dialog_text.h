#pragma once
// What the configuration dialogs share: the records' 8-bit texts to and from
// Qt, the string table's texts, and the dialogs' buttons.

#include <QDialog>
#include <QDialogButtonBox>
#include <QLayout>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>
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

// Lays the dialog out as its fields over OK and Cancel, which accept and
// reject it (through its own accept, where it checks the fields first).
inline void FormOverOkCancel(QDialog* dialog, QLayout* form) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

}  // namespace lumicast::ui::dialog
