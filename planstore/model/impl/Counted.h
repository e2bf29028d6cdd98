// The reference count of a small object that no database knows of.
#pragma once

template <class Interface>
class Counted : public Interface {
public:
    void addRef() final { ++m_references; }
    void release() final
    {
        if (--m_references == 0) delete this;
    }

protected:
    virtual ~Counted() = default;

private:
    unsigned m_references = 0;
};
