"""The little flag that marks the one spot with a signal."""

import camp_props

camp_props.signal_flag()
