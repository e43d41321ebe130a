#pragma once

#include "FFmpegHandles.h"
#include "SwsContextHandle.h"

#include <QImage>

// Peak signal-to-noise ratio of a decoded YUV 4:2:0 picture against the scene picture it
// shows. The scene picture is converted with the colour matrix and range the decoded
// picture declares (BT.601 limited range when it declares none, as libswscale writes
// by default), and scaled to the decoded size when the sender scaled.
struct PictureQuality {
    double psnrY = 0;
    double psnrYuv = 0; // planes weighted 4:1:1 by their sample counts
};

class PictureCompare {
public:
    PictureQuality compare(const QImage &scene, const AVFrame &decoded);

private:
    SwsContextPtr m_scaler;
    AVFramePtr m_reference;
};
