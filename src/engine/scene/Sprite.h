#pragma once

#include "engine/scene/Canvas.h"

namespace zandrel {

/// How a picture meets a size of other proportions.
enum class Fit { Stretch, Contain, Cover };

/// Shows a picture, anchored at its centre. It takes the size of each picture until it is given one by setSize.
class Sprite : public Node {
public:
    Sprite();
    /// By any name that Pictures knows; a missing one is reported.
    explicit Sprite(std::string_view name);
    Sprite(std::string_view name, Size size);
    explicit Sprite(PicturePtr picture);

    /// The empty name shows nothing.
    void setPicture(std::string_view name);
    void setPicture(PicturePtr picture, std::string name = {});
    [[nodiscard]] const PicturePtr& picture() const { return picture_; }
    [[nodiscard]] const std::string& pictureName() const { return pictureName_; }
    /// Undoes setSize.
    void useNaturalSize();

    void setFit(Fit fit);
    /// Nine-slice borders for a picture file. The boxes of a skin file need none.
    void setSlice(Insets slice);
    void setFlipX(bool flipped);
    void setFlipY(bool flipped);
    void setGrey(bool grey);
    [[nodiscard]] bool isGrey() const { return options_.grey; }
    /// How far the loop that moves it lets its pose stray from the present one; it changes nothing that shows.
    void setSway(const Sway& sway) { options_.sway = sway; }

protected:
    void draw(Canvas& canvas, const DrawState& state) override;
    void onSizeChanged() override;
    void setSweep(float sweep);

private:
    void refresh();

    PicturePtr picture_;
    PicturePtr sliced_;
    std::string pictureName_;
    Insets slice_;
    DrawOptions options_;
    Fit fit_ = Fit::Stretch;
    bool sized_ = false;
    bool followingPicture_ = false;
};

namespace act {

/// Shows `frames` in turn on a Sprite. With `restore` it ends on the picture it had before, else on the last.
Action animate(std::vector<PicturePtr> frames, double secondsPerFrame, bool restore = false);

} // namespace act
} // namespace zandrel
