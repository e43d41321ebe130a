#pragma once

// Loads the translation chosen by "UILanguage" from the resource bundle (English for
// any unknown value) and installs it on the application; a missing file leaves the
// English source texts.
void loadTranslator();

// Replaces the installed interface translation by the one of a language (1 en, 2 fr,
// 3 zh, 4 tw): the previous one is removed first, so a text the new file lacks shows its
// source text and never the previous language. Other values change nothing and return false.
bool switchTranslator(int language);

// Resource path of the translation for a language number (1 en, 2 fr, 3 zh, 4 tw).
const char *translationFileName(int language);
