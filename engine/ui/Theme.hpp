#pragma once

#include "engine/Image.hpp"
#include "engine/Renderer.hpp"
#include "engine/TextFormat.hpp"
#include "engine/ui/NineSlice.hpp"
#include "engine/ui/TooltipStyle.hpp"

#include <cstdint>
#include <memory>

/// The layout toolkit's default look, made for pixel art at 853 × 480: light bevelled plates with dark ink
/// for buttons (the nine-slice button image), dark slate panels with a gold accent line, on an 8-pixel
/// rhythm of spacing.
namespace engine::ui::theme {

inline constexpr const char* kButtonImage = "assets/images/button.png";
inline constexpr SliceRect kButtonSlice{13, 16, 24, 32};
inline constexpr double kButtonWidth = 160;
inline constexpr double kButtonHeight = 32;

inline constexpr std::uint32_t kInk = 0x1A1C28;    // text on plates, outlines
inline constexpr std::uint32_t kPaper = 0xF6F8FC;  // text on panels
inline constexpr std::uint32_t kAccent = 0xF0C048; // titles, accent lines
inline constexpr std::uint32_t kMuted = 0xA4ACBE;  // secondary text

/// Colour multipliers of a plate under the pointer and while pressed (0xRRGGBB).
inline constexpr std::uint32_t kHighlightTint = 0xFFEBB8;
inline constexpr std::uint32_t kPressedTint = 0xB8BECC;

inline constexpr std::uint32_t kAccentShade = 0x9A7424;
inline constexpr std::uint32_t kPanelFill = 0xFF1E2233; // opaque: nothing below shows through a panel
inline constexpr std::uint32_t kPanelLight = 0xFF4A5270;
inline constexpr std::uint32_t kPanelShade = 0xFF12141C;
inline constexpr std::uint32_t kPanelRim = 0xFF6A7494; // tooltip outlines
inline constexpr std::uint32_t kShadow = 0x66000000;

/// The toolkit's panel over `rect`: a drop shadow, an ink outline with cut corners, a bevelled rim and a
/// gold accent line under the top edge.
void drawPanel(Renderer& renderer, const RectF& rect);

/// The default button plate at a size: the button image stretched as a nine-slice when the assets hold it,
/// else a plain bevelled plate drawn in code.
std::shared_ptr<Image> buttonPlate(int width, int height);

/// Label of a default button: the default font in ink.
TextFormat buttonLabel();
/// Tooltips: accent title over paper body on a panel.
TooltipStyle tooltipStyle();

} // namespace engine::ui::theme
