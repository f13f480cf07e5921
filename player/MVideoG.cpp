/*
 * Draws a planar frame as one quad covering the widget, with an optional caption quad blended over
 * it. initializeGL makes the program and the textures once; paintGL uploads the current frame's
 * planes on every paint and lets the shader convert them. SetCaption only stores the image and
 * marks it changed, and the upload waits for the next paint that draws a picture, when the context
 * is current.
 */
#include "player/MVideoG.h"

namespace {
// Corners in triangle strip order: bottom left, bottom right, top left, top right. kTexCoords
// follows the same order, so the two must change together.
const GLfloat kVertices[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
// The first image row is at the top.
const GLfloat kTexCoords[] = {0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.0f};

bool IsPlanar420(int format) {
    return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P;
}
}  // namespace

MVideoG::MVideoG(QWidget* parent) : QOpenGLWidget(parent) {}

MVideoG::~MVideoG() {
    // Texture names are still zero when initializeGL never ran, and then there is nothing to free.
    if (textures_[0] && context()) {
        makeCurrent();
        glDeleteTextures(3, textures_);
        // Released here by hand: the members' own destructors run after this body, when the
        // context is no longer current.
        program_.reset();
        captionTexture_.reset();
        captionProgram_.reset();
        doneCurrent();
    }
}

void MVideoG::SetCaption(const QImage& image, const QRect& place) {
    // No caption before and none now: skips a needless repaint.
    if (image.isNull() && caption_.isNull()) return;
    caption_ = image;
    captionPlace_ = place;
    captionChanged_ = true;
    update();
}

void MVideoG::DrawCaption() {
    if (!captionProgram_) {
        captionProgram_ = std::make_unique<QOpenGLShaderProgram>();
        captionProgram_->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader());
        captionProgram_->addShaderFromSourceCode(QOpenGLShader::Fragment,
                                                 "varying vec2 tOut;uniform sampler2D tC;void main(void) "
                                                 "{gl_FragColor = texture2D(tC, tOut);}");
        // Locations take effect at link time, so they are bound first; they match the indexes
        // given to glVertexAttribPointer below.
        captionProgram_->bindAttributeLocation("vIn", 0);
        captionProgram_->bindAttributeLocation("tIn", 1);
        if (!captionProgram_->link()) return;
    }
    if (captionChanged_) {
        // Cleared before the null check, so removing a caption frees its texture once and later
        // paints skip this block.
        captionChanged_ = false;
        captionTexture_.reset();
        if (caption_.isNull()) return;
        // Premultiplied pixels, blended as such below.
        captionTexture_ = std::make_unique<QOpenGLTexture>(
            caption_.convertToFormat(QImage::Format_RGBA8888_Premultiplied), QOpenGLTexture::DontGenerateMipMaps);
        captionTexture_->setMinMagFilters(QOpenGLTexture::Linear, QOpenGLTexture::Linear);
        captionTexture_->setWrapMode(QOpenGLTexture::ClampToEdge);
    }
    if (!captionTexture_ || width() <= 0 || height() <= 0) return;
    const QRectF r = captionPlace_;
    // Widget pixels become clip coordinates from -1 to 1. In an 800 wide widget, a caption at x
    // 200 with width 400 runs from -0.5 to 0.5.
    const GLfloat left = GLfloat(2.0 * r.left() / width() - 1),
                  right = GLfloat(2.0 * (r.left() + r.width()) / width() - 1);
    // The y axis is flipped, as clip space grows upwards: in a 400 high widget, y 300 with height
    // 50 gives top -0.5 and bottom -0.75.
    const GLfloat top = GLfloat(1 - 2.0 * r.top() / height()),
                  bottom = GLfloat(1 - 2.0 * (r.top() + r.height()) / height());
    const GLfloat vertices[] = {left, bottom, right, bottom, left, top, right, top};
    captionProgram_->bind();
    // The pointer refers to the local array, which is read only at glDrawArrays, so the array must
    // live until then.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, vertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(1);
    glActiveTexture(GL_TEXTURE0);
    captionTexture_->bind();
    captionProgram_->setUniformValue("tC", 0);
    // Both quads lie at depth 0, and the default depth test passes only nearer pixels, so the
    // caption would be rejected over the picture.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    captionTexture_->release();
}

const char* MVideoG::VertexShader() {
    return "attribute vec4 vIn;attribute vec2 tIn;varying vec2 tOut;void main(void) {gl_Position = vIn;tOut = tIn;}";
}

// The prefix goes in front of the source. GLSL fills mat3 by columns, so red = 1.2y + 1.6v, green
// = 1.2y - 0.4u - 0.8v and blue = 1.2y + 2u, after the offsets are taken off. A luma sample of
// 0.57 with both chroma samples at 0.5 gives 0.6 in all three: a grey.
QString MVideoG::FragmentShader(const QString& prefix) {
    return QStringLiteral(
               "%1varying vec2 tOut;uniform sampler2D tY;uniform sampler2D tU;uniform sampler2D tV;void main(void) "
               "{vec3 yuv; vec3 rgb;yuv.x = texture2D(tY, tOut).r - 0.07;yuv.y = texture2D(tU, tOut).r - 0.5;yuv.z = "
               "texture2D(tV, tOut).r - 0.5;rgb = "
               "mat3(1.2,\t\t\t1.2,\t\t\t1.2,0,\t\t\t\t-0.40,\t\t2.00,1.6,\t\t\t-0.80,"
               "\t\t0) * yuv;gl_FragColor = vec4(rgb, 1);}")
        .arg(prefix);
}

void MVideoG::initializeGL() {
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);

    program_ = std::make_unique<QOpenGLShaderProgram>();
    program_->addShaderFromSourceCode(QOpenGLShader::Vertex, VertexShader());
    program_->addShaderFromSourceCode(QOpenGLShader::Fragment, FragmentShader(QString()));
    program_->bindAttributeLocation("vIn", 0);
    program_->bindAttributeLocation("tIn", 1);
    program_->link();
    program_->bind();

    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(1);

    glGenTextures(3, textures_);
    for (int i = 0; i < 3; ++i) {
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        // The default minifying filter expects mipmaps, which are never made here; without this
        // the textures would be incomplete and not sample properly.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Sampler values are texture unit numbers, equal to the plane index used in paintGL. They are
    // set while the program is bound.
    program_->setUniformValue("tY", 0);
    program_->setUniformValue("tU", 1);
    program_->setUniformValue("tV", 2);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

void MVideoG::paintGL() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Other pixel layouts are not drawn: their planes do not have the sizes uploaded below. The
    // graph converts every other source to this one for this surface; only a frame made for the
    // raster surface could still arrive here, around a switch of surfaces.
    if (!frame_ || !IsPlanar420(frame_->format)) return;
    // The vertex arrays point into static memory and the program stays bound, but a context shared
    // with Qt's own compositing may have changed both since initializeGL.
    program_->bind();
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, kVertices);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, kTexCoords);
    glEnableVertexAttribArray(1);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (int i = 0; i < 3; ++i) {
        // An odd side still has a chroma sample for its last pixel.
        const int w = i == 0 ? frame_->width : (frame_->width + 1) / 2;
        // A 1921 x 1081 frame has chroma planes of 961 x 541.
        const int h = i == 0 ? frame_->height : (frame_->height + 1) / 2;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, textures_[i]);
        // A row in memory can be longer than the picture. At one byte per pixel, linesize is also
        // the row length in pixels, so the padding is skipped.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, frame_->linesize[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, w, h, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, frame_->data[i]);
    }
    // Back to the default, since the caption upload that may follow has rows of its own length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // A removed caption still needs one call, to free its texture.
    if (!caption_.isNull() || captionChanged_) DrawCaption();
}

void MVideoG::resizeGL(int width, int height) {
    glViewport(0, 0, width, height == 0 ? 1 : height);
}
