/*
 * Holds the registered scenes and deletes a shot's objects, kept ones before windows; entries are
 * guarded pointers, so one already deleted reads as null and is skipped harmlessly.
 */
#include "Gallery.h"

GalleryShot::~GalleryShot()
{
    // Newest first, so that a kept parent outlives the children built after it.
    for (int i = m_kept.size() - 1; i >= 0; --i)
        delete m_kept.at(i).data();
    for (int i = m_windows.size() - 1; i >= 0; --i)
        delete m_windows.at(i).data();
}

void GalleryShot::addWindow(QWidget *window)
{
    m_windows.append(window);
}

void GalleryShot::keep(QObject *object)
{
    m_kept.append(object);
}

static QList<GalleryScene> &sceneList()
{
    // Built on first use, so registrations from other files' static initialisers find it ready.
    static QList<GalleryScene> scenes;
    return scenes;
}

bool registerGalleryScene(const char *name, GallerySceneBuilder build)
{
    sceneList().append({ QString::fromUtf8(name), std::move(build) });
    return true;
}

const QList<GalleryScene> &galleryScenes()
{
    return sceneList();
}
