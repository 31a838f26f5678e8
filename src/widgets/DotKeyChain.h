#pragma once

#include <QList>
#include <QObject>

class QLineEdit;

namespace kalidor {

// Address bytes typed in one go: in a chain of byte fields, "." never enters a field but moves the
// focus to the next one that can take it (and does nothing in the last), so "192.168.0.1" can be
// typed without reaching for Tab.
class DotKeyChain : public QObject {
    Q_OBJECT

public:
    DotKeyChain(QList<QLineEdit*> fields, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> m_fields;
};

} // namespace kalidor
