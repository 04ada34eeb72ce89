#pragma once

#include "engine/Sprite.hpp"
#include "engine/TextFormat.hpp"

#include <string>

namespace engine {

/// A sprite whose graphic is rendered text (through G().textRenderer, so a host must exist).
/// - A field width > 0 fixes the width: lines are aligned in the field and, with word wrap (on by
///   default), broken to fit it. A field width of 0 is auto width: the sprite is as wide as its widest line.
/// - The size (`width`, `height`) is the rendered image's, outline included; it is up to date as soon as a
///   setter returns, because every change re-renders at once, and only a change re-renders.
class Text : public Sprite {
public:
    Text(double x = 0, double y = 0, double fieldWidth = 0, std::string text = "", TextFormat format = {});

    const std::string& text() const { return text_; }
    void setText(std::string text);

    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);
    void setFont(std::string fontId);
    void setSize(int size);
    void setColour(std::uint32_t rgb);
    void setAlign(TextAlign align);
    void setBorder(std::uint32_t rgb, int size);

    double fieldWidth() const { return fieldWidth_; }
    void setFieldWidth(double fieldWidth);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap);

    /// The widest line, outline included (at most the field width when wrapping).
    double textWidth() const { return textWidth_; }
    /// All lines, outline included.
    double textHeight() const { return height; }
    int lineCount() const { return lineCount_; }
    /// Renders done so far (each one a change of text, format or field).
    int renderCount() const { return renders_; }

private:
    void refresh();

    std::string text_;
    TextFormat format_;
    double fieldWidth_ = 0;
    bool wordWrap_ = true;
    bool rendered_ = false;
    std::string renderedText_;
    TextFormat renderedFormat_;
    int renderedField_ = 0;
    bool renderedWrap_ = true;
    double textWidth_ = 0;
    int lineCount_ = 0;
    int renders_ = 0;
};

} // namespace engine
