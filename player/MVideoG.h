#pragma once
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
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

    static const char* VertexShader();
    static QString FragmentShader(const QString& prefix);

protected:
    void initializeGL() override;
    void paintGL() override;
    void resizeGL(int width, int height) override;

private:
    std::unique_ptr<QOpenGLShaderProgram> program_;
    GLuint textures_[3] = {0, 0, 0};  // planes Y, U, V
};
