#include "comkit/ComObject.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <memory>
#include <stdexcept>

namespace {

class TwoFaces final : public ComObject<IPersist, IDropSource> {
public:
    explicit TwoFaces(std::shared_ptr<int> token) : m_token(std::move(token)) {}

    STDMETHODIMP GetClassID(CLSID*) override
    {
        return guardComCall([]() -> HRESULT { throw std::runtime_error("broken"); });
    }
    STDMETHODIMP QueryContinueDrag(BOOL, DWORD) override { return DRAGDROP_S_DROP; }
    STDMETHODIMP GiveFeedback(DWORD) override
    {
        return guardComCall([]() -> HRESULT { throw std::bad_alloc(); });
    }

private:
    std::shared_ptr<int> m_token;
};

TEST(ComObject, HasOneIdentityAndLivesAsLongAsAnyOfItsInterfaces)
{
    const auto token = std::make_shared<int>();
    ComPtr<IPersist> first = makeComObject<TwoFaces>(token);
    ComPtr<IDropSource> second = first.query<IDropSource>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->QueryContinueDrag(FALSE, 0), DRAGDROP_S_DROP);
    EXPECT_EQ(first.query<IUnknown>(), second.query<IUnknown>());

    void* other = &first;
    EXPECT_EQ(first->QueryInterface(IID_IStream, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    first.reset();
    EXPECT_EQ(token.use_count(), 2);
    second.reset();
    EXPECT_EQ(token.use_count(), 1);
}

TEST(ComObject, TurnsExceptionsIntoResults)
{
    const ComPtr<TwoFaces> object = makeComObject<TwoFaces>(nullptr);
    EXPECT_EQ(object->GetClassID(nullptr), E_UNEXPECTED);
    EXPECT_EQ(object->GiveFeedback(0), E_OUTOFMEMORY);
}

} // namespace
