/*
 * Declares an animated image wrapper that adds nothing to ObservableControl beyond its type.
 */
#ifndef CUSTOM_CONTROL_OBSERVABLEGIFANIM_H_
#define CUSTOM_CONTROL_OBSERVABLEGIFANIM_H_

#include "custom_control/ObservableControl.h"
#include "platform/ui/gif_anim_ui.h"

namespace observable_util {

// An animated image's wrapper.
class ObservableGifAnim : public ObservableControl {
 public:
  // The base constructor subscribes to the animation's sources when the pointer is non-null.
  explicit ObservableGifAnim(CGifAnimUI* animation) : ObservableControl(animation) {}
};

}  // namespace observable_util

#endif  // CUSTOM_CONTROL_OBSERVABLEGIFANIM_H_
