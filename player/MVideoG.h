#pragma once
#include <QImage>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLWidget>
#include <memory>

#include "player/MVideo.h"

// The OpenGL surface: takes the decoder's planar 4:2:0 frames unscaled, uploads the three planes as
// textures and converts to RGB in the fragment shader, so the video graph does no pixel work.
// Thread: GUI thread only.
class MVideoG : public QOpenGLWidget, public MVideo, protected QOpenGLFunctions {
    Q_OBJECT
public:
    explicit MVideoG(QWidget* parent = nullptr);
    ~MVideoG() override;

    QWidget* Widget() override { return this; }
    // The caption drawn over the picture in this frame (a null image: none), at `place` in the widget's
    // coordinates. Uploaded once per caption, then drawn as one blended quad with every picture.
    void SetCaption(const QImage& image, const QRect& place);

    static const char* VertexShader();
    static QString FragmentShader(const QString& prefix);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int width, int height) override;

private:
    void DrawCaption();

    std::unique_ptr<QOpenGLShaderProgram> program_;
    std::unique_ptr<QOpenGLShaderProgram> captionProgram_;  // made with the first caption
    std::unique_ptr<QOpenGLTexture> captionTexture_;
    QImage caption_;
    QRect captionPlace_;
    bool captionChanged_ = false;
    GLuint textures_[3] = {0, 0, 0};  // planes Y, U, V
};
