#include "app/run_command.h"

#include <new>

#include "base/failure.h"

namespace kinji {

// In UTF-8 the last byte of a character beyond ASCII sorts after ".", as the character does.
std::string FailureBoxText(const std::string& message) {
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.') return message;
    return message + '.';
}

std::string CaughtText() {
    try {
        throw;
    } catch (const Failure& failure) {
        return FailureBoxText(failure.Message());
    } catch (const std::bad_alloc&) {
        return FailureBoxText(std::string(MsgOutOfMemory));
    } catch (...) {
        return FailureBoxText(std::string(MsgInternalError));
    }
}

void EndCommand(TFormFace& face, const std::optional<std::string>& failed,
                const std::function<void(const std::string& failure)>& done) {
    if (done) done(failed.value_or(std::string()));
    if (failed) face.ShowFailure(FailureBoxText(*failed));
    face.ShowPicture();
}

}  // namespace kinji
