#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;

namespace kalidor {

// The band at the top of the main window and of every dialog: the software code in large grey
// type (`L_SW_Code`) and the window's description in bold (`L_SW_Desc`).
class TitlePanel : public QFrame {
    Q_OBJECT

public:
    explicit TitlePanel(const QString& softwareCode, QWidget* parent = nullptr);

    void setDescription(const QString& text);
    QString description() const;
    // Puts a widget (a corner button) at the right end of the panel, after those added before.
    void addCornerWidget(QWidget* widget);

private:
    QLabel* m_code;
    QLabel* m_description;
    QHBoxLayout* m_corner;
};

} // namespace kalidor
