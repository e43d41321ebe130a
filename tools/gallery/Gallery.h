#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// One picture of the gallery: the windows a scene builds, grabbed and composed on one
// canvas at their screen positions (so a popup shows beside the menu it belongs to).
class GalleryShot {
public:
    GalleryShot() = default;
    GalleryShot(const GalleryShot &) = delete;
    GalleryShot &operator=(const GalleryShot &) = delete;
    ~GalleryShot();

    // A window to show and grab; the shot deletes it afterwards.
    void addWindow(QWidget *window);
    // Any other object the scene needs alive until the grab; deleted afterwards.
    void keep(QObject *object);

    // How long the event loop runs between showing and grabbing (spinners, timers).
    int settleMs = 300;

    const QList<QPointer<QWidget>> &windows() const { return m_windows; }

private:
    QList<QPointer<QWidget>> m_windows;
    QList<QPointer<QObject>> m_kept;
};

using GallerySceneBuilder = std::function<void(GalleryShot &)>;

struct GalleryScene {
    QString name;
    GallerySceneBuilder build;
};

// Scenes register themselves at start-up from the scenes_<area>.cpp files.
bool registerGalleryScene(const char *name, GallerySceneBuilder build);
const QList<GalleryScene> &galleryScenes();

// GALLERY_SCENE("menus/settings-popup") { shot.addWindow(...); }
#define GALLERY_CONCAT2(a, b) a##b
#define GALLERY_CONCAT(a, b) GALLERY_CONCAT2(a, b)
#define GALLERY_SCENE(name)                                                                                  \
    static void GALLERY_CONCAT(gallery_scene_, __LINE__)(GalleryShot & shot);                              \
    static const bool GALLERY_CONCAT(gallery_registered_, __LINE__)                                        \
        = registerGalleryScene(name, GALLERY_CONCAT(gallery_scene_, __LINE__));                            \
    static void GALLERY_CONCAT(gallery_scene_, __LINE__)(GalleryShot & shot)
