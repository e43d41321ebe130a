#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The three scenes the casting benchmark shows on the X server: a slide that never
// changes, a desktop mix (scrolling terminal, clock, a video window, a moving pointer)
// and full-screen motion.
enum class SceneKind { Static, Desktop, Motion };

std::optional<SceneKind> sceneKindFromName(const QString &name);
QString sceneKindName(SceneKind kind);
// "1920x1080" -> QSize; an invalid size when the text is not of that form.
QSize sizeFromText(const QString &text);
