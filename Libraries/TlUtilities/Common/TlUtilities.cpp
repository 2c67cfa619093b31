// TlUtilities: the utility layer.
