// The window "Set Language Code": the language code of the translations, the dictionary's key.
#pragma once

namespace lxta {

// Modal, on the calling thread; edits G:SLANGUAGE and stores it as sLanguage.
void SetLanguageCode();

namespace language_code {
enum Field : int { PROMPT = 1, G_SLANGUAGE, OKBUTTON, RESTOREBUTTON };
}

}  // namespace lxta
