#include "tests/standins/winrt/buffer.hpp"
#include "tests/standins/winrt/classes.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct DataReader final : RuntimeObject<IDataReader> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ReadByte(UINT8* byte) override {
        return position < place().value.size() ? give<void>(place().at(position++), byte) : E_INVALIDARG;
    }

    std::size_t position = 0;
};

struct DataReaderStatics final : RuntimeObject<IDataReaderStatics> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE FromBuffer(IBuffer* buffer, IDataReader** reader) override {
        return give<DataReader>(static_cast<Buffer*>(buffer)->place(), reader);
    }
};

}  // namespace

ComPtr<IUnknown> data_reader_statics(const Place& place) {
    return make_com<DataReaderStatics>(place);
}

}  // namespace quillet::standin
