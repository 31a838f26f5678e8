#pragma once

namespace kalidor {

// A window whose captions and hints come from the text table. applyTexts copies them again from
// the current language; the window runs it on a language-change event (QEvent::LanguageChange),
// which MainWindow::changeLanguage sends to every window.
class LanguageAware {
public:
    virtual ~LanguageAware() = default;
    virtual void applyTexts() = 0;
};

} // namespace kalidor
