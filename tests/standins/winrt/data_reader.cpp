/*
 * Plays a data reader over scene data in two separate ways. A reader made from a buffer walks the
 * place's array with ReadByte, while one made from a stream needs LoadAsync before ReadBytes has
 * anything to copy.
 */
#include "tests/standins/winrt/buffer.hpp"
#include "tests/standins/winrt/classes.hpp"

namespace quillet::standin {
namespace {

using namespace winrt;

struct DataReader final : RuntimeObject<IDataReader> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE ReadByte(UINT8* byte) override {
        // For [7, 9] the calls give 7, then 9, then E_INVALIDARG; the position stops at the end.
        return position < place().value.size() ? give<void>(place().at(position++), byte) : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE LoadAsync(UINT32 count, IAsyncOperation<UINT32>** operation) override {
        // Each load starts at the front of the stream. Asking for 64 bytes of a 10-byte stream
        // keeps 10, and 10 is the result unless the scene gives "Load".
        loaded = Stream::bytes_of(place()).substr(0, count);
        if (place().says("Load")) return answer("Load", operation);
        return give<void>({place().path + "/Load", Json(loaded.size())}, operation);
    }
    HRESULT STDMETHODCALLTYPE ReadBytes(UINT32 count, UINT8* bytes) override {
        if (count > loaded.size()) return E_INVALIDARG;
        std::copy_n(loaded.begin(), count, bytes);
        return S_OK;
    }

    std::size_t position = 0;
    std::string loaded;
};

struct DataReaderStatics final : RuntimeObject<IDataReaderStatics, IDataReaderFactory> {
    using RuntimeObject::RuntimeObject;

    HRESULT STDMETHODCALLTYPE FromBuffer(IBuffer* buffer, IDataReader** reader) override {
        return give<DataReader>(static_cast<Buffer*>(buffer)->place(), reader);
    }
    HRESULT STDMETHODCALLTYPE CreateDataReader(IInputStream* stream, IDataReader** reader) override {
        return give<DataReader>(static_cast<Stream*>(stream)->place(), reader);
    }
};

}  // namespace

ComPtr<IUnknown> data_reader_statics(const Place& place) {
    // Two interfaces bring two IUnknown bases, so a plain conversion would be ambiguous.
    return make_com<DataReaderStatics>(place).as<IUnknown>();
}

}  // namespace quillet::standin
