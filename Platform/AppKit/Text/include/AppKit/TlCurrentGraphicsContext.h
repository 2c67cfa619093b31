// The surface that drawing without a given context goes to, per thread: a view or canvas makes
// its Cairo context current while it draws, and text drawing lands there.
#pragma once

typedef struct _cairo cairo_t;

class TlCurrentGraphicsContext {
public:
    static cairo_t* Get();
    static void Set(cairo_t* context);
};

// Makes a context current for a scope and puts the previous one back.
class TlScopedCurrentGraphicsContext {
public:
    explicit TlScopedCurrentGraphicsContext(cairo_t* context) : m_pPrevious(TlCurrentGraphicsContext::Get())
    {
        TlCurrentGraphicsContext::Set(context);
    }
    ~TlScopedCurrentGraphicsContext() { TlCurrentGraphicsContext::Set(m_pPrevious); }
    TlScopedCurrentGraphicsContext(const TlScopedCurrentGraphicsContext&) = delete;
    TlScopedCurrentGraphicsContext& operator=(const TlScopedCurrentGraphicsContext&) = delete;

private:
    cairo_t* m_pPrevious;
};
