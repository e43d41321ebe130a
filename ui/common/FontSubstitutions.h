#pragma once

// The forms name two families that Linux does not have: a Chinese UI family for every
// label and a condensed Latin family for titles. Maps them to installed families so that
// Chinese text renders and every machine draws the same glyphs. Call once after the
// application object exists, before any window is built.
void installFontSubstitutions();
