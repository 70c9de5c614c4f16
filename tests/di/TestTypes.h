#pragma once

// Small doubles shared by the container's tests. Each object writes what happens to it into
// a Journal that the test binds, so orders (creation, initialisation, disposal) can be asserted.

#include "di/Container.h"
#include "di/IInitializable.h"
#include "rx/Disposable.h"

#include <memory>
#include <string>
#include <vector>

namespace DiTest {

struct Journal {
    std::vector<std::string> entries;
    void Add(std::string entry) { entries.push_back(std::move(entry)); }
};

// Like the framework's bases: the base is filled through InjectBase, the concrete class
// through its own Init.
class Tracked : public Di::IInitializable, public Rx::IDisposable {
public:
    void Initialize() override { Note("Initialize"); }
    void Dispose() override {
        ++disposeCount;
        Note("Dispose");
    }

    bool injected = false;  // the concrete Init has run
    int disposeCount = 0;

protected:
    virtual const char* Name() const = 0;
    void Note(const std::string& what) {
        if (_journal)
            _journal->Add(std::string(Name()) + "." + what);
    }

private:
    friend class Di::Access;
    void InjectBase(std::shared_ptr<Journal> journal) { _journal = std::move(journal); }

    std::shared_ptr<Journal> _journal;
};

class Alpha : public Tracked {
protected:
    const char* Name() const override { return "Alpha"; }

private:
    friend class Di::Access;
    void Init() {
        injected = true;
        Note("Init");
    }
};

class Beta : public Tracked {
public:
    std::shared_ptr<Alpha> alpha;
    bool alphaWasInjected = false;  // what Beta saw when it received Alpha

protected:
    const char* Name() const override { return "Beta"; }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<Alpha> a) {
        alpha = std::move(a);
        alphaWasInjected = alpha->injected;
        injected = true;
        Note("Init");
    }
};

class Gamma : public Tracked {
protected:
    const char* Name() const override { return "Gamma"; }

private:
    friend class Di::Access;
    void Init() { Note("Init"); }
};

class IReader {
public:
    virtual ~IReader() = default;
    virtual int Read() const = 0;
};

class IWriter {
public:
    virtual ~IWriter() = default;
    virtual void Write(int value) = 0;
};

// Bound under several interfaces: the interfaces sit at different offsets in the object, so a
// wrong cast shows up as a wrong value.
class Channel : public IReader, public IWriter, public Tracked {
public:
    int Read() const override { return _value; }
    void Write(int value) override { _value = value; }

protected:
    const char* Name() const override { return "Channel"; }

private:
    int _value = 0;
};

}  // namespace DiTest
