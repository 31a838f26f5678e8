#pragma once

namespace kalidor {

// A window whose captions and hints come from the text table. Set_Lang copies them again from
// the current language; Change_Language calls it on every such window.
class LanguageAware {
public:
    virtual ~LanguageAware() = default;
    virtual void Set_Lang() = 0;
};

} // namespace kalidor
