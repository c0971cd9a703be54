#pragma once

namespace engine {

// What a component's header needs to declare its Describe; the builder's own header brings the
// field codecs and JSON, which only the component's source needs.
template <class T>
class ComponentBuilder;

}  // namespace engine
