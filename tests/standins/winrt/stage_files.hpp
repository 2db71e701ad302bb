// The files through which a test and the stand-in talk.
#pragma once

namespace quillet::standin {

inline constexpr char kStageFolder[] = R"(C:\winrt)";
inline constexpr char kSceneFile[] = R"(C:\winrt\scene.json)";
/// A line for each call, {call, arguments}; each fault, {fault}; and each object or subscription that comes or goes,
/// {held, change}.
inline constexpr char kCallsFile[] = R"(C:\winrt\calls.jsonl)";

}  // namespace quillet::standin
