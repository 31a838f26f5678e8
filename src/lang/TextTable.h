#pragma once

#include <QString>
#include <QStringList>

namespace kalidor {

// Every caption, hint and message of the user interface, addressed by a fixed index 0..1499.
// Language files address their texts by these numbers, so the indices never move.
class TextTable {
public:
    static constexpr int Size = 1500;

    // Starts with the built-in English texts.
    TextTable();

    // Empties the table and refills it with the built-in English texts in index order.
    void resetToDefaults();

    // Entry `index` of the current language; an index outside 0..1499 gives an empty text.
    QString text(int index) const;
    // Replaces entry `index`; an index outside 0..1499 is ignored.
    void replace(int index, const QString& text);

    int size() const { return int(m_texts.size()); }

private:
    QStringList m_texts;
};

// The built-in English text of entry `index`: the listed text, or a single blank for an entry
// that no window uses.
QString defaultText(int index);

} // namespace kalidor
