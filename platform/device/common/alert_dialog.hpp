#pragma once
// The native alert dialog: title, message, a positive and a neutral button. The answer
// arrives on a later frame through the close callback, never inside show().

#include <functional>
#include <string>

namespace platform {

struct AlertDialogRequest {
    std::string title;
    std::string message;
    std::string positiveButton;
    std::string neutralButton;  // empty: no neutral button
};

enum class AlertAnswer { Positive, Neutral, Dismissed };

class AlertDialog {
  public:
    using CloseCallback = std::function<void(AlertAnswer)>;
    virtual ~AlertDialog() = default;
    // Opens the dialog; a dialog still open is replaced (its callback is dropped).
    virtual void show(const AlertDialogRequest& request, CloseCallback onClose) = 0;
    virtual bool isOpen() const = 0;
    // Called once per frame; delivers an answer that has come in.
    virtual void onFrame() {}
};

}  // namespace platform
