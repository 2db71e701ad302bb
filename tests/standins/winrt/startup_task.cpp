/*
 * Plays the task that starts the app at sign-in. The statics object hands out a task that reads
 * its state from the current scene, so disabling it, or a new scene from the test, shows in a task
 * the app already holds.
 */
#include "app/platform/abi/startup_task.hpp"

#include "tests/standins/winrt/classes.hpp"
#include "tests/standins/winrt/generics.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct StartupTask final : RuntimeObject<IStartupTask> {
    explicit StartupTask(const Place& place) : RuntimeObject(place, Life::live) {}

    HRESULT STDMETHODCALLTYPE RequestEnableAsync(IAsyncOperation<StartupTaskState>** operation) override {
        // Answers with the scene's result and leaves `State` alone.
        return answer_call("RequestEnable", operation);
    }
    HRESULT STDMETHODCALLTYPE Disable() override {
        // Written to the scene rather than kept here, so `get_State` answers `Disabled` from then
        // on, until a new scene says otherwise.
        change("State", StartupTaskState::Disabled);
        return act("Disable");
    }
    HRESULT STDMETHODCALLTYPE get_State(StartupTaskState* state) override { return answer("State", state); }
};

struct StartupTaskStatics final : RuntimeObject<IStartupTaskStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE GetAsync(HSTRING id, IAsyncOperation<IStartupTask*>** operation) override {
        // The id is recorded but does not select a task.
        return answer_call<StartupTask>("Get", operation, text_of(id));
    }
};

}  // namespace

ComPtr<IUnknown> startup_task_statics(const Place& place) {
    return make_com<StartupTaskStatics>(place).as<IUnknown>();
}

}  // namespace quillet::standin
