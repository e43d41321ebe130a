#pragma once

// Loads the translation chosen by "UILanguage" from the resource bundle (English for
// any unknown value) and installs it on the application; a missing file leaves the
// English source texts.
void loadTranslator();

// Resource path of the translation for a language number (1 en, 2 fr, 3 zh, 4 tw).
const char *translationFileName(int language);
